/*
 * Makes the random values of one sign-in and adds the public ones to the authorization URL. The
 * verifier is hashed into the challenge, and only the state and the challenge go into the URL; the
 * verifier stays in SignInSecrets.
 */
#include "core/internal/pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include "core/internal/base64.h"
#include "platform/rtl/exceptions.h"

namespace qz::core_internal {
namespace {

std::string RandomText(std::size_t bytes) {
  unsigned char data[32];
  // The size is tested first, so RAND_bytes cannot write past the buffer. A failure throws rather
  // than returning predictable text.
  if (bytes > sizeof data || RAND_bytes(data, static_cast<int>(bytes)) != 1) {
    throw rtl::Exception("no random numbers for the sign-in");
  }
  return Base64Url(std::string_view(reinterpret_cast<const char*>(data), bytes));
}

}  // namespace

std::string S256Challenge(std::string_view verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
  return Base64Url(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

SignInSecrets NewSignInSecrets() {
  SignInSecrets secrets;
  secrets.state = RandomText(16);
  secrets.code_verifier = RandomText(32);
  secrets.code_challenge = S256Challenge(secrets.code_verifier);
  return secrets;
}

std::string WithSignInParameters(std::string_view url, const SignInSecrets& secrets) {
  std::string out(url);
  // Continues an existing query with "&" or starts one with "?". The values need no
  // percent-encoding, as base64url uses only letters, digits, "-" and "_".
  out += url.find('?') == std::string_view::npos ? '?' : '&';
  out += "state=" + secrets.state + "&code_challenge=" + secrets.code_challenge +
         "&code_challenge_method=S256";
  return out;
}

}  // namespace qz::core_internal
