// The enumerations the whole dialog library shares: icons, common buttons, positions and message
// kinds, with their sets.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/qz_export.h"

namespace qz {

enum TMsgType { mtNone, mtContent, mtInstruction };
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
enum TTaskDialogIcon {
  tdiNone,
  tdiWarning,
  tdiError,
  tdiInformation,
  tdiConfirmation,
  tdiCustom,
  tdiShield
};
enum TCommonButton {
  cbYes,
  cbNo,
  cbOK,
  cbCancel,
  cbAbort,
  cbRetry,
  cbIgnore,
  cbAll,
  cbNoToAll,
  cbYesToAll,
  cbHelp,
  cbClose
};
enum TDialogPosition {
  dpScreenCenter,
  dpDesktopCenter,
  dpMainFormCenter,
  dpOwnerFormCenter,
  dpDesigned
};

// A set of enumeration members stored in two bytes, one bit per ordinal.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr void Include(E member) { bits_ |= Bit(member); }
  constexpr void Exclude(E member) { bits_ &= static_cast<std::uint16_t>(~Bit(member)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint16_t Bits() const { return bits_; }
  friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

 private:
  static constexpr std::uint16_t Bit(E member) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(member));
  }
  std::uint16_t bits_ = 0;
};

using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;
using TCommonButtons = TEnumSet<TCommonButton>;

// The common button of the same ordinal.
constexpr TCommonButton ToCommonButton(TMsgDlgBtn button) {
  return static_cast<TCommonButton>(static_cast<int>(button));
}

QZ_EXPORT TCommonButtons ToCommonButtons(TMsgDlgButtons buttons);

}  // namespace qz
