# Makes the test CA and a server certificate for 127.0.0.1 and localhost (cmake -P script).
# Inputs: OPENSSL (the openssl program), OUT (the folder to write). Nothing here is committed.
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/server.ext
     "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")

function(run)
  execute_process(COMMAND ${OPENSSL} ${ARGN} WORKING_DIRECTORY ${OUT}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${errors}")
  endif()
endfunction()

set(ec -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
run(req -x509 ${ec} -keyout ca.key -out ca.pem -days 3650 -subj "/CN=QZ Test CA"
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")
run(req ${ec} -keyout server.key -out server.csr -subj "/CN=127.0.0.1")
run(x509 -req -in server.csr -CA ca.pem -CAkey ca.key -set_serial 1 -days 3650
    -extfile server.ext -out server.pem)
