"""Tests of the plain REST side of the generator on the project's Box definition: inheritance
levels, subtype descriptors, request records and refusals."""

import os
import unittest

from bindgen_testing import (REPO, assert_refused, assert_two_runs_identical,
                             read_definition)  # first: puts the generator on the import path
from bindgen import rest_definition, rest_emitter  # noqa: E402

BOX = os.path.join(REPO, "bindings", "box", "api", "BoxNet.json")


def box_raw():
    return read_definition(BOX)


class RestModelTest(unittest.TestCase):
    def setUp(self):
        self.api = rest_definition.RestApi(box_raw(), BOX)

    def test_ids_follow_the_inheritance_level(self):
        self.assertEqual([m.id for m in self.api.by_name["TQZEntity"].members], [0])
        self.assertEqual([m.id for m in self.api.by_name["TQZItem"].members], [256, 257, 258, 259, 260])
        self.assertEqual([m.id for m in self.api.by_name["TQZFile"].members], [512])

    def test_subtypes_are_chosen_by_the_type_member(self):
        text, refs = rest_emitter.class_descriptor(self.api.by_name["TQZItem"])
        self.assertEqual(text, "O<.cls>@<.inh>@<.sbt>@@@@@<name>S<size>L<created_at>T<modified_at>T<parent>@")
        self.assertEqual(refs[:8], [("class", "TQZItem"), ("type", "TQZEntity"), ("string", "type"),
                                    ("string", "folder"), ("type", "TQZFolder"), ("string", "file"),
                                    ("type", "TQZFile"), ("type", "TQZItem")])

    def test_service_descriptor_lists_operations_and_results(self):
        writer = rest_emitter.UnitWriter(self.api, "BoxNet.json")
        text, _ = rest_emitter.service_descriptor(self.api)
        self.assertTrue(text.startswith("R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<GetFolderItems>@@"))
        self.assertIn("<DownloadFile>@W", text)
        self.assertIn("<DeleteFile>@V", text)
        header = writer.header()
        self.assertIn("namespace qz::boxnet {", header)
        self.assertIn("class QZ_EXPORT TQZFolder : public TQZItem {", header)
        self.assertIn("TDeleteFolder Recursive(QZBoolean value)", header)
        self.assertIn("void RefreshAccess() override;", header)

    def test_refusals(self):
        rows = [
            ("unknown base", lambda raw: raw["classes"][2].__setitem__("base", "TQZNothing")),
            ("subtype not derived", lambda raw: raw["classes"][3].pop("base")),
            ("no subtype field", lambda raw: raw["classes"][1].pop("subtype_field")),
            ("bad parameter reference", lambda raw: raw["operations"][0]["configs"].__setitem__(0, 'RG"x/<05>"')),
            ("no description", lambda raw: raw["operations"][0].pop("description")),
            ("unknown result", lambda raw: raw["operations"][0]["result"].__setitem__("type", "TQZNothing")),
        ]
        assert_refused(self, box_raw(), rows, lambda raw, name: rest_definition.RestApi(raw, BOX))


class RestOutputTest(unittest.TestCase):
    def test_two_runs_give_identical_bytes(self):
        assert_two_runs_identical(self, BOX, "BoxNet.json", ["QZ.Connection.BoxNet.h", "QZ.Connection.BoxNet.cpp"])


if __name__ == "__main__":
    unittest.main()
