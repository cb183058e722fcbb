"""Tests of the binding generator: naming rules, descriptors, emitted C++ and refusals.

Run as `python3 -m unittest discover -s tools/bindgen/tests` or through CTest. QZ_API_DEFINITIONS may
name the folder to sweep for definition files (default: bindings/ of this repository).
"""

import glob
import os
import re
import unittest

from bindgen_testing import (HERE, assert_refused, assert_two_runs_identical, definitions_root, read_definition,
                             refuse_problems)  # first: puts the generator on the import path
from bindgen import cpp_emitter, definition, descriptors, manifest  # noqa: E402

KITCHEN_SINK = os.path.join(HERE, "kitchen_sink.json")


def kitchen_sink_raw():
    return read_definition(KITCHEN_SINK)


def kitchen_sink():
    return definition.GoogleApi(kitchen_sink_raw(), KITCHEN_SINK)


class NamingRuleTest(unittest.TestCase):
    def test_property_names(self):
        rows = [("start-index", "StartIndex"), ("options.requestedPolicyVersion", "OptionsRequestedPolicyVersion"),
                ("_page_token", "PageToken"), ("@type", "Type"), ("HTMLSnippet", "HTMLSnippet"),
                ("latency50thPercentile", "Latency50thPercentile"), ("type", "Type")]
        for json_name, expected in rows:
            with self.subTest(json_name):
                self.assertEqual(definition.property_name(json_name), expected)

    def test_data_class_properties_avoid_create_and_classname(self):
        self.assertEqual(definition.data_property_name("create"), "Create_")
        self.assertEqual(definition.data_property_name("className"), "ClassName_")
        self.assertEqual(definition.property_name("create"), "Create")  # setters keep the plain name

    def test_scope_constants(self):
        rows = [("/auth/cloud-platform", "CLOUD_PLATFORM"), ("/auth/tasks.readonly", "TASKS_READONLY"),
                ("/m8/feeds", "M8_FEEDS"), ("openid", "OPENID")]
        for path, expected in rows:
            with self.subTest(path):
                self.assertEqual(definition.scope_constant(path), expected)


class KitchenSinkDescriptorTest(unittest.TestCase):
    def setUp(self):
        self.api = kitchen_sink()

    def test_built_descriptors_equal_the_quoted_ones(self):
        self.assertEqual(descriptors.check_against_file(self.api), [])

    def test_data_class_references_follow_members(self):
        item = next(c for c in self.api.classes if c.name == "TQZItem")
        _, refs = descriptors.data_class(item)
        self.assertEqual(refs, [("class", "TQZItem"), ("type", "TQZItem"), ("type", "TQZItem"),
                                ("type", "TQZItem"), ("type", "QZMap<QZAny>"), ("type", "TQZEmpty")])

    def test_upload_record_names_every_configuration(self):
        op = next(o for o in self.api.operations if o.factory == "Items_InsertUpload")
        text, refs = descriptors.operation(op)
        self.assertEqual(text, "O<.conf>@[D]<.conf>@<.conf>@<.dsr>@<.exec>@"
                               "<uploadType>S<folder>S<body>@<data>U<fields>S")
        self.assertEqual(refs, [("config", 0), ("config", 1), ("config", 2), ("description",), ("exec",),
                                ("type", "TQZItem")])

    def test_service_references(self):
        _, refs = descriptors.service(self.api)
        self.assertEqual(refs[:8], [("type", "TQZGoogleState"), ("host",), ("service_description",),
                                    ("scope", 0), ("scope", 1), ("scope", 2), ("scope", 3), ("scope", 4)])
        self.assertEqual(refs[-2:], [("type", "TQZGKitchenSink.TKeys_List"), ("type", "QZMap<QZString>")])


class KitchenSinkEmitterTest(unittest.TestCase):
    """The emitted text holds the hand-written snippets below."""

    @classmethod
    def setUpClass(cls):
        writer = cpp_emitter.UnitWriter(kitchen_sink(), "kitchen_sink.json")
        cls.header, cls.source = writer.header(), writer.source()

    def assertHas(self, text, snippet):
        self.assertIn(snippet, text)

    def assertHasAll(self, text, snippets):
        for snippet in snippets:
            with self.subTest(snippet):
                self.assertIn(snippet, text)

    def test_header_stays_light(self):
        for heavy in ("simdjson", "rapidjson", "nlohmann", "curl", "kNode_", "kConf_", '"O<.cls>'):
            self.assertNotIn(heavy, self.header)

    def test_accessors_are_one_line_forwards(self):
        rows = [
            "QZString GetName() const { return TData::GetS(this, 0); }",
            "void SetCount(QZInteger value) { TData::SetI(this, 1, value); }",
            "QZList<QZList<QZString>> GetGrid() { return TData::GetA<QZList<QZString>>(this, 10); }",
            "QZList<QZMap<QZAny>> GetRows() { return TData::GetA<QZMap<QZAny>>(this, 15); }",
            "QZString GetCreate() const",
            "void SetCreate(const QZString& value)",
            "QZBoolean GetClassName() const",
            "void SetClassName(QZBoolean value)",
            "QZString GetSRef() const",
            "inline TQZItem* TQZItem::GetParent() const { return TData::GetO<TQZItem>(this, 12); }",
            "inline void TQZItem::SetParent(std::unique_ptr<TQZItem> value) { TData::SetO(this, 12, std::move(value)); }",
            "inline QZMap<TQZItem> TQZItem::GetByKey() { return TData::GetM<TQZItem>(this, 14); }",
        ]
        self.assertHasAll(self.header, rows)
        self.assertNotIn("Create_(", self.header)
        self.assertNotIn("ClassName_(", self.header)

    def test_source_includes_its_header_from_the_include_dir(self):
        self.assertHas(self.source, '#include "bindings/google/kitchensink/QZ.Connection.GoogleKitchenSink.h"')
        outside = cpp_emitter.UnitWriter(kitchen_sink(), "kitchen_sink.json", "bindings/outside/sink").source()
        self.assertIn('#include "bindings/outside/sink/QZ.Connection.GoogleKitchenSink.h"', outside)

    def test_units_keep_their_classes_apart(self):
        self.assertHas(self.header, "namespace qz::google::kitchensink {")
        self.assertHas(self.source, "namespace qz::google::kitchensink {")

    def test_records_and_service(self):
        rows = [
            "TItems_Get StartIndex(QZInteger value) { QZObject::TData::SetI(FRequest.Data(), 1, value); "
            "return *this; }",
            "TItems_Patch Body(std::unique_ptr<TQZItem> value)",
            "TItems_InsertUpload Data(const QZUpload& value)",
            "void Execute(const QZDownload& download);",
            "QZMap<QZString> Execute();",
            'static constexpr char M8_FEEDS[] = "https://www.google.com/m8/feeds";',
            "static void ExecProc(void* request, TQZValueHolder& holder);",
            "TKeys_List Keys_List();",
        ]
        self.assertHasAll(self.header, rows)

    def test_service_has_a_class_reference_with_a_virtual_constructor(self):
        self.assertHas(self.header, "  QZ_CLASS(TQZGKitchenSink)")
        self.assertHas(self.source, "QZ_DEFINE_COMPONENT_CLASS(TQZGKitchenSink, TQZGoogleService)")

    def test_class_reference_has_a_header_of_its_own(self):
        # Naming many services' classes must not compile their facades (the palette lists 173).
        class_header = cpp_emitter.UnitWriter(kitchen_sink(), "kitchen_sink.json").class_header()
        self.assertHasAll(class_header, ["namespace qz::google::kitchensink {",
                                         "QZ_EXPORT const rtl::ClassInfo& ServiceClass();"])
        self.assertEqual(re.findall(r'#include "([^"]+)"', class_header), ["platform/qz_export.h"])
        self.assertHasAll(self.source, [
            '#include "bindings/google/kitchensink/QZ.Connection.GoogleKitchenSink_class.h"',
            "const rtl::ClassInfo& ServiceClass() { return TQZGKitchenSink::StaticClass(); }"])

    def test_source_holds_strings_and_nodes(self):
        rows = [
            'constexpr char kHost[] = "kitchensink.googleapis.com";',
            'constexpr char kDescription[] = "Every kind the descriptor language has. ";',
            'constexpr char kConf_Items_InsertUpload_2[] = "BH\\"Content-Type\\"S\\"multipart/related\\"MB<02>B<03>E";',
            'constexpr char kDsr_Items_Get[] = "GET /v1/{+name}";',
            'constexpr char kDsr_Items_GetDownload[] = "Downloads the content of an item.";',
            "constexpr TQZRef kRefs_TQZItem[] = {ClassRef<TQZItem>(), TypeRef<TQZItem>(), TypeRef<TQZItem>(), "
            "TypeRef<TQZItem>(), TypeRef<QZMap<QZAny>>(), TypeRef<TQZEmpty>()};",
            "constexpr TQZRef kRefs_TQZGKitchenSink[] = {&TQZGoogleState::ClassRef, kHost, kDescription, "
            "TQZGKitchenSink::CLOUD_PLATFORM,",
            'constinit TQZTypeNode TQZGKitchenSink::type_node{"QZ.Connection.GoogleKitchenSink.TQZGKitchenSink", '
            '"R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<.scp>@<.scp>@[D]<.scp>@<.scp>@<Items_Get>@@',
            "TQZTypeInfo::AddService(TQZGKitchenSink::type_node, &TQZGKitchenSink::StaticClass)",
        ]
        self.assertHasAll(self.source, rows)

    def test_execute_forms(self):
        download = self.source.split("TItems_GetDownload::Execute(const QZDownload& download) {")[1].split("}")[0]
        self.assertEqual([line.strip() for line in download.strip().splitlines()],
                         ["qz::TQZHttpRequest http = FRequest.Configure();", 'http.Query("alt", "media");',
                          "http.Execute(*download.CheckStream());"])
        self.assertHas(self.source, "service->ExecuteUpload(upload_type, FRequest, result);")
        self.assertHas(self.source, "service->Upload(upload_type, FRequest);")
        self.assertHas(self.source, "FRequest.Configure().Execute();")
        self.assertHas(self.source, "holder.Set<QZMap<QZString>>(TKeys_List(*static_cast<const QZRequest*>(request)).Execute());")
        # An object result is sent and decoded by the runtime, for Execute and the exec procedure alike.
        self.assertHas(self.source, "std::unique_ptr<TQZItem> TQZGKitchenSink::TItems_Get::Execute() {\n"
                                    "  return core_internal::ExecuteAs<TQZItem>(FRequest, true);\n}")
        self.assertHas(self.source, "void TQZGKitchenSink::TItems_Get::ExecProc(void* request, TQZValueHolder& holder) {\n"
                                    "  core_internal::ExecuteResultInto(request, TQZItem::type_node, true, holder);\n}")
        # An upload's exec procedure goes through its Execute, which takes the service's upload forms.
        self.assertHas(self.source, "void TQZGKitchenSink::TItems_InsertUpload::ExecProc(void* request, TQZValueHolder& holder) {\n"
                                    "  holder.Set<TQZItem>(TItems_InsertUpload(*static_cast<const QZRequest*>(request)).Execute());\n}")

    def test_refuses_classes_named_like_runtime_types(self):
        raw = kitchen_sink_raw()
        raw["classes"][0]["name"] = "TQZTypeNode"
        with self.assertRaises(definition.DefinitionError):
            cpp_emitter.UnitWriter(definition.GoogleApi(raw, "clash"), "clash")


class ManifestTest(unittest.TestCase):
    def test_lists_every_type_with_its_strings(self):
        lines = [line.split("\t") for line in manifest.write(kitchen_sink()).splitlines()]
        kinds = [line[0] for line in lines]
        self.assertEqual(kinds, ["unit", "service"] + ["scope"] * 5 + ["class"] * 2 + ["operation"] * 7)
        self.assertEqual(lines[0], ["unit", "QZ.Connection.GoogleKitchenSink", "qz::google::kitchensink"])
        upload = next(line for line in lines if line[1] == "TItems_InsertUpload")
        self.assertEqual(upload[4:], ["object", "POST /upload/sink/v1/folders/{folder}/items",
                                      'RP"/upload/sink/v1/folders/<01>/items"Q<00>Q<04>', "B<03>",
                                      'BH"Content-Type"S"multipart/related"MB<02>B<03>E'])


class GeneratorRunTest(unittest.TestCase):
    def test_two_runs_give_identical_bytes(self):
        assert_two_runs_identical(self, KITCHEN_SINK, "kitchen_sink.json",
                                  ["QZ.Connection.GoogleKitchenSink.h", "QZ.Connection.GoogleKitchenSink_class.h",
                                   "QZ.Connection.GoogleKitchenSink.cpp", "QZ.Connection.GoogleKitchenSink.tsv"])

    def test_refuses_broken_definitions(self):
        rows = {
            "host with scheme": lambda r: r.update(host="https://kitchensink.googleapis.com"),
            "unknown type token": lambda r: r["classes"][1]["members"][0].update(type="X"),
            "class not in unit": lambda r: r["classes"][1]["members"][0].update(type="A TQZMissing"),
            "reference past the parameters": lambda r: r["operations"][0]["configs"].__setitem__(
                0, 'RG"/v1/<+07>"Q<01>Q<02>'),
            "fields not last": lambda r: r["operations"][0]["params"].reverse(),
            "property off the rule": lambda r: r["classes"][1]["members"][0].update(property="Label"),
            "quoted descriptor differs": lambda r: r["classes"][0].update(descriptor_quoted="O<.cls>@<x>S"),
        }
        def load(raw, name):
            refuse_problems(descriptors.check_against_file(definition.GoogleApi(raw, name)))

        assert_refused(self, kitchen_sink_raw(), rows.items(), load)


class DefinitionSweepTest(unittest.TestCase):
    """Every definition file of the project loads, and its built descriptors equal the kept ones."""

    def test_every_definition(self):
        root = definitions_root()
        files = sorted(glob.glob(os.path.join(root, "google", "*", "api", "*.json")))
        self.assertTrue(files, f"no definition files under {root}")
        for path in files:
            with self.subTest(os.path.relpath(path, root)):
                api = definition.load(path)
                self.assertEqual(descriptors.check_against_file(api), [])
                writer = cpp_emitter.UnitWriter(api, path)
                self.assertIn(f"class QZ_EXPORT {api.service_class} : public TQZGoogleService", writer.header())


class ResourceNamePathTest(unittest.TestCase):
    """These services route resource names such as "projects/p/agent" by their slashes, so the names
    go into the path as reserved references (<+NN>), never as plain ones that would send %2F."""

    ROWS = [("gapis07", "DialogFlow", {"parent", "name", "session"}),
            ("gapis09", "FireBaseRemoteConfig", {"project"}),
            ("gapis13", "ProximityBeacon", {"beaconName", "namespaceName", "attachmentName"})]

    def test_resource_names_keep_their_slashes(self):
        for package, api_name, names in self.ROWS:
            with self.subTest(api_name):
                path = os.path.join(definitions_root(), "google", package, "api", api_name + ".json")
                refs = [(plus, op.params[int(index)].name, op.factory)
                        for op in definition.load(path).operations
                        for plus, index in re.findall(r"<(\+?)(\d+)>", op.path)]
                named = [(plus, name, factory) for plus, name, factory in refs if name in names]
                self.assertTrue(named)
                self.assertEqual([(name, factory) for plus, name, factory in named if not plus], [])

if __name__ == "__main__":
    unittest.main()
