/*
 * Reads and writes the fields of a small settings object through PropertyInfo descriptions, then
 * converts sets to text and back. Helper functions build a fresh description for each use, and its
 * get and set members take the object as an argument, so one description serves many objects.
 * Numbers pass through as 64-bit integers and enumerations as the names of their values. Input
 * that does not fit leaves the object unchanged, while set text that cannot be read gives an empty
 * optional.
 */
#include "platform/rtl/published_property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/enum_set.h"

namespace qz::rtl {
namespace {

enum class Shade { Light, Dark };
// A name's position is the numeric value of its enumerator, so both lists must keep the same
// order.
constexpr std::array<std::string_view, 2> kShadeNames = {"shLight", "shDark"};

// The tests rely on these starting values: Light is the default in the stored rules, and no number
// equals what a refused value would become if it were cut to size.
struct Settings : Persistent {
  std::uint8_t speed = 10;
  unsigned interval = 1000;
  int width = 0;
  Shade shade = Shade::Light;
  bool locked = false;
};

PropertyInfo SpeedProperty() {
  return PublishedProperty<Settings>(
      "Speed", "Byte", [](const Settings& s) { return s.speed; },
      [](Settings& s, std::uint8_t v) { s.speed = v; });
}

PropertyInfo IntervalProperty() {
  return PublishedProperty<Settings>(
      "Interval", "Cardinal", [](const Settings& s) { return s.interval; },
      [](Settings& s, unsigned v) { s.interval = v; });
}

PropertyInfo WidthProperty() {
  return PublishedProperty<Settings>(
      "Width", "Integer", [](const Settings& s) { return s.width; },
      [](Settings& s, int v) { s.width = v; });
}

PropertyInfo ShadeProperty() {
  return PublishedEnum<Settings>(
      "Shade", "TShade", kShadeNames, [](const Settings& s) { return s.shade; },
      [](Settings& s, Shade v) { s.shade = v; });
}

TEST(PublishedPropertyTest, NumbersTheTypeCannotHoldChangeNothing) {
  struct Row {
    const char* name;
    PropertyInfo property;
    std::int64_t refused, accepted;
  };
  // Each refused number would leave a visible trace if it were merely narrowed: 300 becomes 44 in
  // a byte, -1 becomes 4294967295 as unsigned, and 2^40 + 7 becomes 7 in 32 bits.
  const Row rows[] = {
      {"byte above 255", SpeedProperty(), 300, 255},
      {"cardinal below 0", IntervalProperty(), -1, 4294967295},
      {"integer past 32 bits", WidthProperty(), (std::int64_t{1} << 40) + 7, -5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings;
    const PropertyValue before = row.property.get(settings);
    row.property.set(settings, row.refused);
    EXPECT_EQ(row.property.get(settings), before);
    row.property.set(settings, row.accepted);
    // Comparing with the 64-bit value also shows that 4294967295 comes back as itself and not as
    // -1.
    EXPECT_EQ(row.property.get(settings), PropertyValue(row.accepted));
  }
}

TEST(PublishedPropertyTest, EnumerationsTravelByTheNamesOfTheirValues) {
  const PropertyInfo shade = ShadeProperty();
  Settings settings;
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("shLight")));
  // Names match without regard to case.
  shade.set(settings, std::string("SHDARK"));
  EXPECT_EQ(settings.shade, Shade::Dark);
  shade.set(settings, std::string("shMedium"));  // not a name of the type
  shade.set(settings, std::int64_t{0});          // not a name at all
  EXPECT_EQ(settings.shade, Shade::Dark);
  // A value outside the name table reads as its decimal number, negative ones included, so get
  // needs no valid enumerator.
  settings.shade = static_cast<Shade>(7);
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("7")));
  settings.shade = static_cast<Shade>(-2);
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("-2")));
}

// Issue #53: an enumeration and a set list the names of their values, for an inspector to offer.
TEST(PublishedPropertyTest, EnumerationsAndSetsListTheirNames) {
  const PropertyInfo shade = ShadeProperty();
  EXPECT_TRUE(std::ranges::equal(shade.members, kShadeNames));
  EXPECT_FALSE(shade.is_set);
  // Only the description is examined here, so the accessors need not touch the object.
  const PropertyInfo shades = PublishedSet<Settings>(
      "Shades", "TShades", kShadeNames, [](const Settings&) { return 0u; },
      [](Settings&, unsigned) {});
  EXPECT_TRUE(std::ranges::equal(shades.members, kShadeNames));
  EXPECT_TRUE(shades.is_set);
  EXPECT_TRUE(WidthProperty().members.empty());
}

// A default and a rule of the class's own both decide: the value is stored only while it is not
// the default and the rule holds, whichever is given first.
TEST(PublishedPropertyTest, StoredRulesAddUp) {
  // The rule is true while the settings are not locked, the reverse of what the variable's name
  // suggests.
  auto locked = [](const Settings& s) { return !s.locked; };
  const PropertyInfo rules[] = {
      StoredWhen<Settings>(WithDefault(ShadeProperty(), std::string("shLight")), locked),
      WithDefault(StoredWhen<Settings>(ShadeProperty(), locked), std::string("shLight")),
  };
  for (const PropertyInfo& rule : rules) {
    Settings settings;
    // The rule holds here, since nothing is locked; the default value alone keeps the property
    // from being stored.
    EXPECT_FALSE(IsStoredProperty(settings, rule));  // the default
    settings.shade = Shade::Dark;
    EXPECT_TRUE(IsStoredProperty(settings, rule));
    settings.locked = true;
    EXPECT_FALSE(IsStoredProperty(settings, rule));
  }
}

enum class Hue { Red, Green, Blue };
constexpr std::array<std::string_view, 3> kHueNames = {"huRed", "huGreen", "huBlue"};

// A set reads alike as a bit mask and as an EnumSet, and writes back as the text it was read from
// in its plain form.
TEST(PublishedSetTest, SetsTravelAsTheNamesOfTheirMembers) {
  // An empty optional means the text is refused, which differs from "[]", the valid empty set with
  // mask 0.
  struct Row {
    const char* text;
    std::optional<unsigned> bits;
  };
  // Bit n stands for the name at position n: huRed is bit 0 and huBlue bit 2, giving 0b101. Case,
  // spaces and repeated names make no difference, but one unknown name or a missing bracket
  // refuses the whole text.
  const Row rows[] = {
      {"[]", 0},
      {"[huRed,huBlue]", 0b101},
      {"[HURED, hublue]", 0b101},
      {"  [ huGreen ,huBlue ]  ", 0b110},
      {"[huBlue,huRed,huBlue]", 0b101},
      {"[huRed,huMauve]", std::nullopt},
      {"huRed,huBlue", std::nullopt},
      {"[huRed", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<unsigned> mask = SetOfText<unsigned>(row.text, kHueNames);
    const std::optional<EnumSet<Hue>> set = SetOfText<EnumSet<Hue>>(row.text, kHueNames);
    EXPECT_EQ(mask, row.bits);
    ASSERT_EQ(set.has_value(), row.bits.has_value());
    // Refused text has no value to dereference, so the way back is tried only for accepted rows.
    if (!row.bits) continue;
    const std::string text = SetText(*mask, kHueNames);
    EXPECT_EQ(SetText(*set, kHueNames), text);
    // The written form may differ from the row's text, so the masks are compared and not the
    // strings.
    EXPECT_EQ(SetOfText<unsigned>(text, kHueNames), row.bits);
  }
  EXPECT_EQ(SetText(0b101u, kHueNames), "[huRed,huBlue]");
  // Members are written in the order of their values, not in the order they were given.
  EXPECT_EQ(SetText(EnumSet<Hue>{Hue::Blue, Hue::Green}, kHueNames), "[huGreen,huBlue]");
}

TEST(PublishedSetTest, MembersPastTheMaskChangeNothing) {
  constexpr std::array<std::string_view, 9> names = {"n0", "n1", "n2", "n3", "n4",
                                                     "n5", "n6", "n7", "n8"};
  // n0 and n7 are the lowest and highest bits of the byte: 0x01 + 0x80 = 0x81.
  EXPECT_EQ(SetOfText<std::uint8_t>("[n0,n7]", names), std::uint8_t{0x81});
  EXPECT_EQ(SetOfText<std::uint8_t>("[n8]", names), std::nullopt);
  // A member that does not fit refuses the set as a whole; n0 is not kept by itself. The wider
  // mask below takes the same text as 0x001 + 0x100 = 0x101.
  EXPECT_EQ(SetOfText<std::uint8_t>("[n0,n8]", names), std::nullopt);
  EXPECT_EQ(SetOfText<unsigned>("[n0,n8]", names), 0x101u);
}

}  // namespace
}  // namespace qz::rtl
