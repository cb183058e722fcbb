# cmake -DPNG=file -DWIDTH=w -DHEIGHT=h -P png_size_is.cmake: fails unless the PNG is w x h pixels
# (its header's width and height, big-endian, at bytes 16 and 20).
file(READ "${PNG}" header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${header}" 0 8 width_hex)
string(SUBSTRING "${header}" 8 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "${PNG} is ${width}x${height}, not ${WIDTH}x${HEIGHT}")
endif()
