// The platform's set of enumeration values ("set of" an enumeration), as a bit mask.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qz::rtl {

template <class E>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> items) {
    for (E item : items) bits_ |= Bit(item);
  }

  constexpr bool Contains(E item) const { return (bits_ & Bit(item)) != 0; }
  // True when every value of `other` is in this set (always for an empty `other`).
  constexpr bool ContainsAll(EnumSet other) const { return (bits_ & other.bits_) == other.bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr EnumSet& Include(E item) {
    bits_ |= Bit(item);
    return *this;
  }
  constexpr EnumSet& Exclude(E item) {
    bits_ &= ~Bit(item);
    return *this;
  }
  friend constexpr bool operator==(EnumSet, EnumSet) = default;

 private:
  static constexpr std::uint64_t Bit(E item) {
    return std::uint64_t{1} << static_cast<unsigned>(item);
  }
  std::uint64_t bits_ = 0;
};

}  // namespace qz::rtl
