#include "platform/rtl/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

constexpr int kMaxPrecision = 100;

struct Directive {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

class Formatter {
 public:
  Formatter(std::string_view format, std::initializer_list<FormatArg> args)
      : format_(format), args_(args.begin(), args.end()) {}

  std::string Run() {
    std::string out;
    std::size_t i = 0;
    while (i < format_.size()) {
      char c = format_[i++];
      if (c != '%') {
        out += c;
        continue;
      }
      if (i < format_.size() && format_[i] == '%') {
        out += '%';
        ++i;
        continue;
      }
      Directive d = Parse(i);
      Pad(out, d, Convert(d, Next()));
    }
    return out;
  }

 private:
  [[noreturn]] void Invalid() const {
    throw ConvertError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
  }

  const FormatArg& Next() {
    if (next_ >= args_.size()) {
      throw ConvertError("No argument for format '" + std::string(format_) + "'");
    }
    return args_[next_++];
  }

  // A number of the directive, or "*" read from the next integer argument; -1 when absent.
  int Number(std::size_t& i) {
    if (i < format_.size() && format_[i] == '*') {
      ++i;
      const std::int64_t* v = Next().Integer();
      if (v == nullptr) Invalid();
      return *v < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(*v, 1 << 20));
    }
    int n = -1;
    while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (format_[i++] - '0');
      if (n > (1 << 20)) Invalid();
    }
    return n;
  }

  Directive Parse(std::size_t& i) {
    Directive d;
    std::size_t colon = format_.find_first_not_of("0123456789", i);
    if (colon != i && colon < format_.size() && format_[colon] == ':') {
      next_ = static_cast<std::size_t>(Number(i));
      ++i;
    }
    if (i < format_.size() && format_[i] == '-') {
      d.left = true;
      ++i;
    }
    d.width = Number(i);
    if (i < format_.size() && format_[i] == '.') {
      ++i;
      d.precision = Number(i);
      if (d.precision < 0) d.precision = 0;
    }
    if (i >= format_.size()) Invalid();
    d.type = static_cast<char>(format_[i++] | 0x20);
    return d;
  }

  static void Pad(std::string& out, const Directive& d, const std::string& text) {
    std::size_t fill = d.width > 0 && static_cast<std::size_t>(d.width) > text.size()
                           ? static_cast<std::size_t>(d.width) - text.size()
                           : 0;
    if (!d.left) out.append(fill, ' ');
    out += text;
    if (d.left) out.append(fill, ' ');
  }

  std::string Convert(const Directive& d, const FormatArg& arg) const {
    switch (d.type) {
      case 'd':
      case 'u':
      case 'x':
        if (const std::int64_t* v = arg.Integer()) return IntegerText(d, *v);
        break;
      case 'e':
      case 'f':
      case 'g':
      case 'n':
      case 'm':
        if (const double* v = arg.Float()) return FloatText(d, *v);
        break;
      case 's':
        if (const std::string_view* v = arg.Text()) {
          return std::string(d.precision >= 0 ? v->substr(0, d.precision) : *v);
        }
        break;
      case 'p':
        if (const void* const* v = arg.Pointer()) {
          return Digits(reinterpret_cast<std::uintptr_t>(*v), 16, 16);
        }
        break;
      default:
        break;
    }
    Invalid();
  }

  static std::string Digits(std::uint64_t value, int base, int least) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    std::string digits(buffer, end);
    for (char& c : digits) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    if (least > 0 && digits.size() < static_cast<std::size_t>(least)) {
      digits.insert(0, static_cast<std::size_t>(least) - digits.size(), '0');
    }
    return digits;
  }

  static std::string IntegerText(const Directive& d, std::int64_t v) {
    // A 32-bit value shows as a 32-bit unsigned number under u and x, as the platform does.
    bool fits32 = v >= INT32_MIN && v <= INT32_MAX;
    if (d.type == 'd') {
      std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
      return (v < 0 ? "-" : "") + Digits(magnitude, 10, d.precision);
    }
    std::uint64_t u = fits32 ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v);
    return Digits(u, d.type == 'x' ? 16 : 10, d.precision);
  }

  std::string FloatText(const Directive& d, double v) const {
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    switch (d.type) {
      case 'e':
        return Scientific(v, d.precision < 0 ? 15 : std::clamp(d.precision, 1, 18), 3, true);
      case 'g':
        return General(v, d.precision < 0 ? 15 : std::clamp(d.precision, 1, 18));
      case 'f':
        return Fixed(v, d.precision < 0 ? 2 : std::min(d.precision, kMaxPrecision), false);
      case 'n':
        return Fixed(v, d.precision < 0 ? 2 : std::min(d.precision, kMaxPrecision), true);
      default: {  // 'm'
        std::string amount =
            Fixed(std::fabs(v), d.precision < 0 ? 2 : std::min(d.precision, kMaxPrecision), true);
        return v < 0 ? "($" + amount + ")" : "$" + amount;
      }
    }
  }

  static std::string Fixed(double v, int decimals, bool thousands) {
    char buffer[512];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
      if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    }
    if (!thousands) return text;
    std::size_t sign = text[0] == '-' ? 1 : 0;
    std::size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    for (std::size_t at = point; at > sign + 3; at -= 3) text.insert(at - 3, ",");
    return text;
  }

  // d.ddd...E+xxx with `digits` significant digits and at least `exp_digits` exponent digits.
  static std::string Scientific(double v, int digits, int exp_digits, bool plus) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                           digits - 1);
    std::string text(buffer, r.ptr);
    std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string exp = Digits(static_cast<std::uint64_t>(std::abs(exponent)), 10, exp_digits);
    return mantissa + "E" + (exponent < 0 ? "-" : (plus ? "+" : "")) + exp;
  }

  static void TrimZeros(std::string& mantissa) {
    if (mantissa.find('.') == std::string::npos) return;
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }

  // Fixed notation unless the exponent is below -5 or not below the precision; no trailing
  // zeros ("1.5", "1E20", "1E-7").
  static std::string General(double v, int digits) {
    if (v == 0) return "0";
    std::string sci = Scientific(v, digits, 1, false);
    std::size_t e = sci.find('E');
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (exponent < -5 || exponent >= digits) {
      std::string mantissa = sci.substr(0, e);
      TrimZeros(mantissa);
      return mantissa + sci.substr(e);
    }
    std::string fixed = Fixed(v, std::max(0, digits - 1 - exponent), false);
    TrimZeros(fixed);
    return fixed;
  }

  std::string_view format_;
  std::vector<FormatArg> args_;
  std::size_t next_ = 0;
};

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Formatter(format, args).Run();
}

}  // namespace qz::rtl
