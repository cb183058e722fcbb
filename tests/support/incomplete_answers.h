// Answers that a transport could take for whole though they are not, each with what the library
// names as wrong with it: the rows of every test of a place that decides an answer is complete
// (downloads, typed calls, uploads, token exchanges, the wrappers, the explorer). Beside them the
// whole answers of the same forms, which are taken as before.
#pragma once

#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace qz::testing {

struct IncompleteAnswer {
  std::string what;
  ScriptedResponse answer;
  std::string status_text;  // "HTTP 200 OK": the status the error carries
  std::string fault;        // what the error names after the status

  // The whole text of the library's HTTP error: "<status text>\r\n<fault>".
  std::string Message() const { return status_text + "\r\n" + fault; }
};

// Heads cut before their blank line, coded bodies cut or followed by more, more codings stacked
// than are undone, transfer codings but chunked, a 206 that no range asked for, bytes past an
// answer's end and Content-Lengths that fit no length; from a server of `scheme`, so over HTTPS
// also a body that the close ends without TLS close_notify.
std::vector<IncompleteAnswer> IncompleteAnswers(
    LoopbackServer::Scheme scheme = LoopbackServer::Scheme::kHttp);

// A body of zeros gzipped `codings` times (2 or 3), a few hundred kilobytes at most, that decodes
// to 64 GiB or more: only the client's limits end it. `status` is the answer's.
ScriptedResponse CodedBomb(int codings, int status = 200);

struct WholeAnswer {
  std::string what;
  ScriptedResponse answer;
  std::string body;        // what the caller receives
  std::string range = {};  // the Range the request asks for; "" for none
};

// Whole answers of the forms above: framed by Content-Length, chunks or the close (over HTTPS
// with close_notify), plain, gzip (of one member or two) or deflate; framed answers after which
// the server closes the connection, at once or a little later; a part of the content that the
// request asked for.
std::vector<WholeAnswer> WholeAnswers();

// The JSON body of every whole answer, decoded: a record with name "whole", which a token answer
// reads as access and refresh token "whole".
std::string WholeBody();

}  // namespace qz::testing
