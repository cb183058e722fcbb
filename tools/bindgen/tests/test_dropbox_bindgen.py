"""Tests of the Dropbox side of the generator: naming rules, descriptors, emitted C++ and refusals.

The kitchen sink (dropbox_kitchen_sink.json) has a struct with subtypes, two levels of derived
structs, a union with every kind of tag, the four request shapes, the four result forms and the
three hosts. The project's own DropBox.json is swept as a whole.
"""

import os
import unittest

from bindgen_testing import (HERE, assert_refused, assert_two_runs_identical, definitions_root, read_definition,
                             refuse_problems)  # first: puts the generator on the import path
from bindgen import dropbox_definition, dropbox_descriptors, dropbox_emitter  # noqa: E402

KITCHEN_SINK = os.path.join(HERE, "dropbox_kitchen_sink.json")


def kitchen_sink_raw():
    return read_definition(KITCHEN_SINK)


def kitchen_sink():
    return dropbox_definition.DropboxApi(kitchen_sink_raw(), KITCHEN_SINK)


class DropboxNamingTest(unittest.TestCase):
    def test_property_and_tag_names(self):
        rows = [("office_addin_policy", True, "OfficeAddinPolicy"), ("oauth1_token", True, "Oauth1Token"),
                ("w32h32", False, "IsW32h32"), ("basic", False, "IsBasic"), ("to", True, "To"),
                ("set_password", False, "IsSetPassword"), ("set_password", True, "SetPassword")]
        for json_name, has_value, expected in rows:
            with self.subTest(json_name):
                self.assertEqual(dropbox_definition.tag_property_name(json_name, has_value), expected)


class DropboxModelTest(unittest.TestCase):
    def setUp(self):
        self.api = kitchen_sink()

    def test_ids_follow_the_inheritance_level(self):
        shared = self.api.by_name["TQZSharedFileEntry"]
        self.assertEqual(shared.level, 2)
        self.assertEqual([(m.property, m.id) for m in shared.members], [("Oauth1Token", 512)])
        self.assertEqual([m.id for m in self.api.by_name["TQZFileEntry"].members], [256, 257, 258, 259])
        self.assertEqual([g.id for g in self.api.by_name["TQZMediaInfo"].tags], list(range(9)))

    def test_descriptors_and_references(self):
        self.assertEqual(dropbox_descriptors.check_against_file(self.api), [])
        text, refs = dropbox_descriptors.data_type(self.api.by_name["TQZFileEntry"])
        self.assertEqual(text, "O<.cls>@<.inh>@<size>L<client_modified>T<media_info>@<tags>AS")
        self.assertEqual(refs, [("class", "TQZFileEntry"), ("type", "TQZEntry"), ("type", "TQZMediaInfo")])
        self.assertEqual(dropbox_descriptors.data_type(self.api.by_name["TQZFolderEntry"])[0], "O<.cls>@<.inh>@")
        shapes = {op.name: dropbox_descriptors.operation(op)[0] for op in self.api.operations}
        self.assertEqual(shapes["ListEntries"], "O<.conf>@[D]<.dsr>@<.exec>@")

    def test_configuration_follows_host_route_and_shape(self):
        configs = {op.name: op.configuration for op in self.api.operations}
        self.assertEqual(configs["GetEntry"], 'RP"/2/files/get_entry"B<00>')
        self.assertEqual(configs["ListEntries"], 'RP"/2/files/list_entries"')
        self.assertEqual(configs["Entries_Wait"], 'RP"https://notify.example.com/2/files/entries/wait"B<00>')
        self.assertEqual(configs["Download"], 'RP"https://content.example.com/2/files/download"Q<00>')


class DropboxEmitterTest(unittest.TestCase):
    """The emitted text holds the hand-written snippets below."""

    @classmethod
    def setUpClass(cls):
        files = dict(dropbox_emitter.write_units(kitchen_sink(), "dropbox_kitchen_sink.json"))
        cls.types_h = files["QZ.Connection.DropBoxTypes.h"]
        cls.types_cpp = files["QZ.Connection.DropBoxTypes.cpp"]
        cls.service_h = files["QZ.Connection.DropBox.h"]
        cls.service_cpp = files["QZ.Connection.DropBox.cpp"]

    def assertHasAll(self, text, snippets):
        for snippet in snippets:
            with self.subTest(snippet):
                self.assertIn(snippet, text)

    def test_headers_stay_light(self):
        for header in (self.types_h, self.service_h):
            for heavy in ("simdjson", "rapidjson", "curl", "kRefs_", "kConf_", '"O<.cls>', '"RP'):
                self.assertNotIn(heavy, header)

    def test_struct_classes(self):
        self.assertHasAll(self.types_h, [
            "class QZ_EXPORT TQZFileEntry : public TQZEntry {",
            "  TQZFileEntry() : TQZEntry(TypeOf<TQZFileEntry>()) {}",
            "  explicit TQZFileEntry(const TQZTypeInfo* type) : TQZEntry(type) {}",
            "  QZInt64 GetSize() const { return TData::GetL(this, 256); }",
            "  void SetClientModified(QZDateTime value) { TData::SetT(this, 257, value); }",
            "  QZList<QZString> GetTags() { return TData::GetA<QZString>(this, 259); }",
            "  TQZMediaInfo* GetMediaInfo();",
            "inline TQZMediaInfo* TQZFileEntry::GetMediaInfo() { return TData::GetN<TQZMediaInfo>(this, 258); }",
            "class QZ_EXPORT TQZSharedFileEntry : public TQZFileEntry {",
            "  QZString GetOauth1Token() const { return TData::GetS(this, 512); }",
            "inline QZList<TQZEntry> TQZPathArg::GetEntries() { return TData::GetA<TQZEntry>(this, 3); }",
        ])

    def test_union_class(self):
        self.assertHasAll(self.types_h, [
            "class QZ_EXPORT TQZMediaInfo : public QZUnion {",
            "  bool GetIsW32h32() const { return TData::GetV(this, 1); }",
            "  void SetIsPending(bool value) { TData::SetV(this, 0, value); }",
            "inline TQZEntry* TQZMediaInfo::GetMetadata() const { return TData::GetO<TQZEntry>(this, 2); }",
            "  void SetNested(std::unique_ptr<TQZMediaInfo> value);",
            "  QZString GetUpdate() const { return TData::GetS(this, 5); }",
            "  void SetFilterSome(const QZList<QZString>& value) { TData::SetA(this, 6, value); }",
            "  void SetCount(QZInteger value) { TData::SetI(this, 8, value); }",
        ])

    def test_setters_taking_objects_are_defined_in_the_sources(self):
        self.assertIn("void TQZMediaInfo::SetNested(std::unique_ptr<TQZMediaInfo> value) "
                      "{ TData::SetN(this, 4, std::move(value)); }", self.types_cpp)
        self.assertIn("TQZDropBox::TGetEntry TQZDropBox::TGetEntry::Arg(std::unique_ptr<TQZPathArg> value) "
                      "{ QZObject::TData::SetO(FRequest.Data(), 0, std::move(value)); return *this; }", self.service_cpp)
        for header in (self.types_h, self.service_h):
            self.assertNotIn("std::move(value)); }", header)

    def test_type_nodes(self):
        self.assertHasAll(self.types_cpp, [
            'constexpr char kTagField[] = ".tag";',
            "constexpr TQZRef kRefs_TQZEntry[] = {ClassRef<TQZEntry>(), kTagField, \"file\", "
            "TypeRef<TQZFileEntry>(), \"folder\", TypeRef<TQZFolderEntry>()};",
            "constexpr TQZRef kRefs_TQZMediaInfo[] = {ClassRef<TQZMediaInfo>(), kTagField, TypeRef<TQZEntry>(), "
            "TypeRef<TQZFolderEntry>(), TypeRef<TQZMediaInfo>(), TypeRef<TQZEntry>()};",
            # The timestamp format of the definition selects how the runtime writes date-times.
            'constinit TQZTypeNode TQZFolderEntry::type_node{"QZ.Connection.DropBoxTypes.TQZFolderEntry", '
            '"O<.cls>@<.inh>@", unit_DropBoxTypes::kRefs_TQZFolderEntry, TQZDateTimeForm::kUtcSeconds};',
            "std::span<const TQZTypeNode* const> dropbox_internal::DataTypeNodes() {",
            "      &TQZSharedFileEntry::type_node,",
        ])

    def test_records_and_service(self):
        self.assertHasAll(self.service_h, [
            'static constexpr char MANAGE_INTERPRISE[] = "manage_enterprise";',
            "TGetEntry Arg(std::unique_ptr<TQZPathArg> value);",
            "TUpload Data(const QZUpload& value) { QZObject::TData::SetU(FRequest.Data(), 1, value); return *this; }",
            "std::unique_ptr<TQZEntry> Execute();",
            "QZList<TQZEntry> Execute();",
            "void Execute(const QZDownload& download);",
            "void Execute();",
            "void RefreshAccess() override;",
            "TEntries_Wait Entries_Wait();",
        ])
        self.assertNotIn("TListEntries Arg(", self.service_h)
        self.assertEqual(self.service_h.count(" Data(const QZUpload& value)"), 1)

    def test_service_source(self):
        self.assertHasAll(self.service_cpp, [
            'extern const char kWebHost[] = "www.example.com";',
            'constexpr char kConf_Upload[] = "RP\\"https://content.example.com/2/files/upload\\"Q<00>BH'
            '\\"Content-Type\\"S\\"application/octet-stream\\"<01>";',
            'constexpr char kDsr_Download[] = "Downloads a file.";',
            "constexpr TQZRef kRefs_TGetEntry[] = {kConf_GetEntry, kDsr_GetEntry, "
            "&TQZDropBox::TGetEntry::ExecProc, TypeRef<TQZPathArg>()};",
            '"R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<.scp>@<GetEntry>@@<ListEntries>@A@<Entries_Wait>@V<Download>@W'
            '<Upload>@@"',
            "TQZDropBox::ROOT_READWRITE, TQZDropBox::MANAGE_INTERPRISE, ",
            "TQZTypeInfo::AddService(TQZDropBox::type_node, &TQZDropBox::StaticClass)",
            "TQZDropBox::TQZDropBox(rtl::Component* owner) : TQZRestService(type_node, owner) {}",
            "std::span<const TQZTypeNode* const> dropbox_internal::OperationNodes() {",
            "      &TQZDropBox::TUpload::type_node,",
        ])

    def test_execute_forms(self):
        def body(signature):
            return [line.strip() for line in self.service_cpp.split(signature + " {\n")[1].split("\n}")[0].splitlines()]

        self.assertEqual(body("void TQZDropBox::TDownload::Execute(const QZDownload& download)"),
                         ["TQZHttpRequest http = FRequest.Configure();", "http.Execute(*download.CheckStream());"])
        # A route without authentication is configured without credentials.
        self.assertEqual(body("void TQZDropBox::TEntries_Wait::Execute()"),
                         ["FRequest.ConfigureWithoutCredentials().Execute();"])
        # An object result is sent and decoded by the runtime, for Execute and the exec procedure alike.
        self.assertEqual(body("std::unique_ptr<TQZEntry> TQZDropBox::TGetEntry::Execute()"),
                         ["return core_internal::ExecuteAs<TQZEntry>(FRequest, true);"])
        self.assertEqual(body("void TQZDropBox::TGetEntry::ExecProc(void* request, TQZValueHolder& holder)"),
                         ["core_internal::ExecuteResultInto(request, TQZEntry::type_node, true, holder);"])
        # A route of the app's authentication builds its request with the app key and secret.
        self.assertEqual(body("QZList<TQZEntry> TQZDropBox::TListEntries::Execute()"),
                         ["QZList<TQZEntry> result;",
                          "dropbox_internal::AppAuthorized(FRequest).ExecuteDecode(result);", "return result;"])
        self.assertEqual(body("void TQZDropBox::TDownload::ExecProc(void* request, TQZValueHolder& holder)"),
                         ["TDownload(*static_cast<const QZRequest*>(request)).Execute(holder.Get<QZDownload>());"])
        self.assertEqual(body("void TQZDropBox::TListEntries::ExecProc(void* request, TQZValueHolder& holder)"),
                         ["holder.Set<QZList<TQZEntry>>("
                          "TListEntries(*static_cast<const QZRequest*>(request)).Execute());"])


class DropboxGeneratorRunTest(unittest.TestCase):
    def test_two_runs_give_identical_bytes(self):
        assert_two_runs_identical(self, KITCHEN_SINK, "dropbox_kitchen_sink.json",
                                  ["QZ.Connection.DropBoxTypes.h", "QZ.Connection.DropBoxTypes.cpp",
                                   "QZ.Connection.DropBox.h", "QZ.Connection.DropBox.cpp"])

    def test_refuses_broken_definitions(self):
        def op(raw, name):
            return next(o for o in raw["operations"] if o["name"] == name)

        def typ(raw, name):
            return next(t for t in raw["types"] if t["name"] == name)

        rows = {
            "host with scheme": lambda r: r["hosts"].update(content="https://content.example.com"),
            "web host missing": lambda r: r["hosts"].pop("web"),
            "configuration off its host": lambda r: op(r, "Download").update(
                configuration='RP"/2/files/download"Q<00>'),
            "no argument for a J shape": lambda r: op(r, "GetEntry").update(arg=None),
            "argument for an N shape": lambda r: op(r, "ListEntries").update(arg="TQZPathArg"),
            "list result without A": lambda r: op(r, "ListEntries").update(result={"kind": "list", "type": "TQZEntry"}),
            "description too long": lambda r: op(r, "GetEntry").update(description="x" * 201),
            "unknown authentication": lambda r: op(r, "GetEntry").update(auth="basic"),
            "no authentication stated": lambda r: op(r, "GetEntry").pop("auth"),
            "unknown timestamp format": lambda r: r.update(date_time_format="%Y-%m-%dT%H:%M:%S.%fZ"),
            "download without authentication": lambda r: op(r, "Download").update(auth="noauth"),
            "download with the app's authentication": lambda r: op(r, "Download").update(auth="app"),
            "property off the rule": lambda r: typ(r, "TQZPathArg")["members"][0].update(property="ThePath"),
            "subtype not derived": lambda r: typ(r, "TQZFolderEntry").pop("base"),
            "member repeated in the chain": lambda r: typ(r, "TQZFileEntry")["members"].append(
                {"json": "name", "type": "S", "property": "Name"}),
            "class not in unit": lambda r: typ(r, "TQZPathArg")["members"][0].update(type="TQZMissing"),
            "stored descriptor differs": lambda r: typ(r, "TQZEntry").update(descriptor="O<.cls>@<name>S"),
            "stored service reference differs": lambda r: r["service_refs"].reverse(),
        }

        def load(raw, name):
            refuse_problems(dropbox_descriptors.check_against_file(dropbox_definition.DropboxApi(raw, name)))

        assert_refused(self, kitchen_sink_raw(), rows.items(), load)


class DropboxDefinitionTest(unittest.TestCase):
    """The project's DropBox.json loads, its kept descriptors equal the built ones, and its counts hold."""

    def test_project_definition(self):
        api = dropbox_definition.load(os.path.join(definitions_root(), "dropbox", "api", "DropBox.json"))
        self.assertEqual(dropbox_descriptors.check_against_file(api), [])
        kinds = [t.kind for t in api.types]
        self.assertEqual((len(kinds), kinds.count("struct"), kinds.count("union")), (304, 211, 93))
        self.assertEqual(sum(1 for t in api.types if t.kind == "struct" and t.base), 42)
        self.assertEqual(len(api.operations), 109)
        self.assertEqual(len(dropbox_descriptors.service(api)[0]), 2264)
        self.assertEqual(len(dropbox_descriptors.service(api)[1]), 200)
        self.assertEqual(dropbox_descriptors.list_results(api),
                         ["TQZBasicAccount", "TQZFileMemberActionResult", "TQZGetFileMetadataBatchResult",
                          "TQZListFileMembersBatchResult", "TQZAddPaperDocUserMemberResult"])


if __name__ == "__main__":
    unittest.main()
