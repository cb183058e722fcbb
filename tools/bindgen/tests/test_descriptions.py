"""Descriptions reach the generated units exactly as the definition holds them: the empty text, a
trailing blank, quotes and backslashes, text beyond ASCII and a description cut with "...", for the
service and for an operation, in the Google and the Dropbox units. The descriptions of the project's
definitions that were once shortened or made up stay as the service documents them."""

import os
import re
import unittest

from bindgen_testing import definitions_root, read_definition  # first: puts the generator on the import path
from bindgen import cpp_emitter, definition, dropbox_definition, dropbox_emitter  # noqa: E402
from test_bindgen import kitchen_sink_raw  # noqa: E402
from test_dropbox_bindgen import kitchen_sink_raw as dropbox_kitchen_sink_raw  # noqa: E402

EDGE_TEXTS = [
    "",
    "A one-sentence summary that ends with a blank. ",
    'Quotes ", backslashes \\ and a slash / stay.',
    "Text beyond ASCII: caf\u00e9, \u00fcber, \u2014, \u65e5\u672c.",
    "Cut to its limit at a word. " * 6 + "Cut ...",
    "See https://www.example.com/en/help/40 (a help link).",
]


def literal_value(source, name):
    """The value of `constexpr char <name>[] = "...";` in generated C++ source."""
    match = re.search(r'constexpr char ' + re.escape(name) + r'\[\] = "((?:[^"\\]|\\.)*)";', source)
    if match is None:
        raise AssertionError(f"no string {name} in the source")
    escapes = {'"': '"', "\\": "\\", "n": "\n"}
    return re.sub(r'\\(x[0-9a-f]{2}|.)',
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x" else escapes[m.group(1)],
                  match.group(1))


class GeneratedDescriptionTest(unittest.TestCase):
    def test_google_unit_keeps_descriptions_exactly(self):
        for text in EDGE_TEXTS:
            with self.subTest(text):
                raw = kitchen_sink_raw()
                raw["description"] = text
                operation = next(op for op in raw["operations"] if op["factory"] == "Items_GetDownload")
                operation["description"] = text or "x"
                source = cpp_emitter.UnitWriter(definition.GoogleApi(raw, "descriptions"), "descriptions").source()
                self.assertEqual(literal_value(source, "kDescription"), text)
                self.assertEqual(literal_value(source, "kDsr_Items_GetDownload"), text or "x")

    def test_dropbox_unit_keeps_descriptions_exactly(self):
        for text in EDGE_TEXTS:
            with self.subTest(text):
                raw = dropbox_kitchen_sink_raw()
                raw["description"] = text
                operation = next(op for op in raw["operations"] if op["name"] == "GetEntry")
                operation["description"] = text or "x"
                files = dict(dropbox_emitter.write_units(dropbox_definition.DropboxApi(raw, "descriptions"),
                                                         "descriptions"))
                source = files["QZ.Connection.DropBox.cpp"]
                self.assertEqual(literal_value(source, "kDescription"), text)
                self.assertEqual(literal_value(source, "kDsr_GetEntry"), text or "x")


class ProjectDescriptionTest(unittest.TestCase):
    """Descriptions of the project's definitions checked against what the services document."""

    def test_service_descriptions(self):
        def description(package, api):
            return read_definition(os.path.join(definitions_root(), "google", package, "api", api + ".json"))[
                "description"]

        self.assertEqual(description("gapis13", "PolicyTroubleshooter"), "")
        self.assertTrue(description("gapis13", "Poly").endswith("for whitelisted accounts. "))
        self.assertTrue(description("gapis16", "StreetViewPublish").endswith("Street View images. "))
        search_console = description("gapis14", "SearchConsole")
        self.assertEqual(len(search_console), 139)
        self.assertTrue(search_console.startswith("The Search Console API provides access to both"))
        self.assertTrue(search_console.endswith("on an URL basis (anyone)"))
        self.assertEqual(len(description("gapis11", "Logging")), 255)

    def test_dropbox_descriptions_keep_the_cut_rule(self):
        api = dropbox_definition.load(os.path.join(definitions_root(), "dropbox", "api", "DropBox.json"))
        by_name = {op.name: op.description for op in api.operations}
        for name, text in by_name.items():
            if text.endswith("..."):
                with self.subTest(name):
                    self.assertEqual(len(text), dropbox_definition.DESCRIPTION_LIMIT)
        self.assertTrue(by_name["ListFolder"].endswith("to retrieve more entries. If ..."))
        self.assertIn("(see https://www.dropbox.com/en/help/40)", by_name["PermanentlyDelete"])


if __name__ == "__main__":
    unittest.main()
