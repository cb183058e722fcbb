// The value kinds of the type registry and the untyped storage every generic routine moves values
// through: the 8-byte value cell TQZValData and the variable TQZVariable that holds one. What a
// cell holds is known only from the type information passed with it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/qz_export.h"

namespace qz {

class TQZTypeInfo;

// Declared order is used as an index; each kind has a one-letter code in type descriptors.
enum TQZValueKind : std::uint8_t {
  vkString,    // S
  vkInteger,   // I
  vkInt64,     // L
  vkBoolean,   // B
  vkFloat,     // F
  vkDateTime,  // T
  vkDate,      // D
  vkAny,       // Y
  vkUpload,    // U
  vkDownload,  // W
  vkList,      // A + element
  vkMap,       // M + element
  vkObject,    // O + body
  vkUnion,     // N + body
  vkService,   // R + body
};

enum TQZValueFlag : std::uint8_t { pfDefault };
// A set of TQZValueFlag, one bit per flag; written in descriptors as "[D]".
using TQZValueFlags = std::uint8_t;
constexpr bool HasFlag(TQZValueFlags flags, TQZValueFlag flag) { return (flags >> flag) & 1u; }

// Assigning QZNull makes a nullable value or an any-value null; QZEmpty empties an upload,
// download, list or map.
enum class TQZNullType { QZNull };
inline constexpr TQZNullType QZNull = TQZNullType::QZNull;
enum class TQZEmptyType { QZEmpty };
inline constexpr TQZEmptyType QZEmpty = TQZEmptyType::QZEmpty;

// The raw value of any kind: a string's or any-value's text (one owned heap block, null for
// the empty text), a number, a Boolean, a date-time, a counted reference to list, map, upload or
// download storage, or an object or union pointer.
union QZ_EXPORT TQZValData {
  void* p;
  std::int32_t i;
  std::int64_t l;
  bool b;
  double f;

  // The text of a string or any-value cell.
  std::string_view Str() const noexcept;
  // Replaces the text of a string or any-value cell.
  void SetStr(std::string_view text);

  // Releases what the cell holds by its kind: the text, the counted storage, and an object or
  // union only when `own_refs` is set. The cell is zero afterwards.
  void Clear(const TQZTypeInfo* type, bool own_refs) noexcept;
  // Copies the raw value of cell `s` into the empty cell `d`: texts are copied, counted storages
  // shared, object and union pointers copied without ownership.
  static void CopyNotNull(const TQZTypeInfo* type, TQZValData& d, const TQZValData& s);
};
static_assert(sizeof(TQZValData) == 8);

// A variable of some type: an object's property, a list slot, a map entry, a union's value or a
// holder's value. `has_value` tells whether a nullable value is set; the other kinds read
// presence from the cell itself (text, storage or pointer). `id` is spare room that an object's
// store uses for the property id and a map for the entry's order number.
struct TQZVariable {
  TQZValData data{};
  std::int32_t id = 0;
  bool has_value = false;
};
static_assert(sizeof(TQZVariable) == 16);

}  // namespace qz
