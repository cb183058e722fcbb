#include "platform/rtl/published_property.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::rtl {
namespace {

enum class Shade { Light, Dark };
constexpr std::array<std::string_view, 2> kShadeNames = {"shLight", "shDark"};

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
    EXPECT_EQ(row.property.get(settings), PropertyValue(row.accepted));
  }
}

TEST(PublishedPropertyTest, EnumerationsTravelByTheNamesOfTheirValues) {
  const PropertyInfo shade = ShadeProperty();
  Settings settings;
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("shLight")));
  shade.set(settings, std::string("SHDARK"));
  EXPECT_EQ(settings.shade, Shade::Dark);
  shade.set(settings, std::string("shMedium"));  // not a name of the type
  shade.set(settings, std::int64_t{0});          // not a name at all
  EXPECT_EQ(settings.shade, Shade::Dark);
  settings.shade = static_cast<Shade>(7);
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("7")));
  settings.shade = static_cast<Shade>(-2);
  EXPECT_EQ(shade.get(settings), PropertyValue(std::string("-2")));
}

// A default and a rule of the class's own both decide: the value is stored only while it is not
// the default and the rule holds, whichever is given first.
TEST(PublishedPropertyTest, StoredRulesAddUp) {
  auto locked = [](const Settings& s) { return !s.locked; };
  const PropertyInfo rules[] = {
      StoredWhen<Settings>(WithDefault(ShadeProperty(), std::string("shLight")), locked),
      WithDefault(StoredWhen<Settings>(ShadeProperty(), locked), std::string("shLight")),
  };
  for (const PropertyInfo& rule : rules) {
    Settings settings;
    EXPECT_FALSE(IsStoredProperty(settings, rule));  // the default
    settings.shade = Shade::Dark;
    EXPECT_TRUE(IsStoredProperty(settings, rule));
    settings.locked = true;
    EXPECT_FALSE(IsStoredProperty(settings, rule));
  }
}

}  // namespace
}  // namespace qz::rtl
