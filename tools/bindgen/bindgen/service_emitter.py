"""The emitter parts every API kind shares: the service component with its scope constants, nested
operation records, factories and Execute forms, the references its descriptors name, and the layout of
a unit that holds both data classes and the service (the Google and REST units).

ServiceWriter leaves to each kind what differs: the service base, the result types, the body of a
download and the names of the configuration strings.
"""

from . import cpp_runtime as rt
from . import descriptors

RECORD_TYPE = ["template <class T>",
               "const TQZTypeInfo* RecordType() { return TQZTypeInfo::GetRef(T::type_node); }"]


class ServiceWriter:
    host_ref = "kHost"
    refs_scope = ""  # qualifies the reference arrays where the nodes are defined
    hand_written_access = True  # RefreshAccess is written by hand beside the generated units
    download_body = []  # of Execute(const QZDownload& download)
    # Whether setters taking an object are defined in the source rather than inline (see
    # cpp_runtime.Accessors): cheaper to include, larger to ship.
    setters_out_of_line = False

    def __init__(self, api, definition_path, base):
        self.api, self.definition_path, self.base = api, definition_path, base
        self.svc = api.service_class

    def banner(self, unit, what):
        return rt.banner(unit, what, self.definition_path)

    # ---- what each kind says ------------------------------------------------------------------

    def result_type(self, op):
        """The type a value holder takes the result as, and whether Execute returns it owned."""
        raise NotImplementedError

    def record_params(self, op):
        """(setter, index, TypeExpr) of each parameter the record sets."""
        return [(p.setter, p.index, p.type) for p in op.params]

    def config_name(self, op, i):
        return f"kConf_{op.factory}_{i}"

    def description(self, op):
        return op.description

    def factory_definition(self, op):
        svc, rec = self.svc, op.record
        return [f"{svc}::{rec} {svc}::{op.factory}() {{ return {rec}(QZRequest(this, {rec}::type_node)); }}"]

    # ---- header -------------------------------------------------------------------------------

    def service_declaration(self):
        api, svc = self.api, self.svc
        lines = [f"class QZ_EXPORT {svc} : public {self.base} {{", f"  QZ_CLASS({svc})"]
        lines += [f"  static constexpr char {s.constant}[] = {rt.c_string(s.value)};" for s in api.scopes]
        if api.scopes:
            lines.append("")
        for op in api.operations:
            lines += self.record_declaration(op)
        lines += [f"  {rt.node_declaration()}", f"  explicit {svc}(rtl::Component* owner = nullptr);"]
        if self.hand_written_access:
            lines += ["  // Makes sure the state holds a usable token, signing in when it does not.",
                      "  void RefreshAccess() override;"]
        lines += [""] + [f"  {op.record} {op.factory}();" for op in api.operations]
        return lines + ["};", ""]

    def record_declaration(self, op):
        r = op.record
        lines = [f"  class QZ_EXPORT {r} {{", "   public:", f"    {rt.node_declaration()}",
                 f"    explicit {r}(QZRequest request) : FRequest(std::move(request)) {{}}"]
        for setter, index, t in self.record_params(op):
            param, body = self.record_setter(t, index)
            # Like the data classes' setters, those taking an object may be defined in the source.
            tail = ";" if self.setter_in_source(t) else f" {{ {body} }}"
            lines.append(f"    {r} {setter}({param}){tail}")
        lines += [f"    {self.execute_signature(op)};",
                  "    static void ExecProc(void* request, TQZValueHolder& holder);",
                  "", "   private:", "    QZRequest FRequest;", "  };", ""]
        return lines

    @staticmethod
    def record_setter(t, index):
        """The parameter and body of the record setter of a parameter of type `t`."""
        param, arg = rt.setter_parameter(t)
        letter = rt.accessor_letter(t)
        return param, f"QZObject::TData::Set{letter}(FRequest.Data(), {index}, {arg}); return *this;"

    def setter_in_source(self, t):
        return self.setters_out_of_line and rt.takes_object(t)

    def record_setter_definitions(self, op):
        """The definitions of the record setters the source holds (see record_declaration)."""
        q = f"{self.svc}::{op.record}"
        lines = []
        for setter, index, t in self.record_params(op):
            if self.setter_in_source(t):
                param, body = self.record_setter(t, index)
                lines.append(f"{q} {q}::{setter}({param}) {{ {body} }}")
        return lines

    def returned_type(self, op):
        held, owned = self.result_type(op)
        return f"std::unique_ptr<{held}>" if owned else held

    def execute_signature(self, op, qualified=""):
        if op.result_kind == "none":
            return f"void {qualified}Execute()"
        if op.result_kind == "download":
            return f"void {qualified}Execute(const QZDownload& download)"
        return f"{self.returned_type(op)} {qualified}Execute()"

    # ---- source -------------------------------------------------------------------------------

    def operation_strings(self):
        lines = [f"constexpr char kDescription[] = {rt.c_string(self.api.description)};"]
        for op in self.api.operations:
            for i, config in enumerate(op.configs):
                lines.append(f"constexpr char {self.config_name(op, i)}[] = {rt.c_string(config)};")
            lines.append(f"constexpr char kDsr_{op.factory}[] = {rt.c_string(self.description(op))};")
        return lines + [""]

    def ref(self, ref, op=None):
        kind, svc = ref[0], self.svc
        if kind == "type" and ref[1].startswith(svc + "."):
            return f"static_cast<TQZTypeFunc>(&RecordType<{ref[1].replace('.', '::')}>)"
        if kind in ("class", "type", "string"):
            return rt.data_ref(ref)
        named = {"config": lambda: self.config_name(op, ref[1]), "description": lambda: f"kDsr_{op.factory}",
                 "exec": lambda: f"&{svc}::{op.record}::ExecProc", "host": lambda: self.host_ref,
                 "service_description": lambda: "kDescription",
                 "state": lambda: f"TQZRef(&{self.api.state_class}::ClassRef)",
                 "scope": lambda: f"{svc}::{self.api.scopes[ref[1]].constant}"}
        return named[kind]()

    def node(self, owner, descriptor, lines, op=None):
        """Appends the reference array of `owner`'s descriptor to `lines`; returns the node definition."""
        text, refs = descriptor
        name = owner.rsplit("::", 1)[-1]
        lines.append(rt.refs_array(name, [self.ref(r, op) for r in refs]))
        return rt.node_definition(owner, self.api.unit, text, f"{self.refs_scope}kRefs_{name}")

    def service_nodes(self, lines, operation_descriptor, service_descriptor):
        """The nodes of the records and of the service; their reference arrays go to `lines`."""
        nodes = [self.node(f"{self.svc}::{op.record}", operation_descriptor(op), lines, op)
                 for op in self.api.operations]
        return nodes + [self.node(self.svc, service_descriptor, lines)]

    def service_listing(self, namespace=""):
        """Lists the service with the registry when the library loads."""
        name = f" {namespace}" if namespace else ""
        return [f"namespace{name} {{",
                f"[[maybe_unused]] const bool kServiceListed = (TQZTypeInfo::AddService({self.svc}::type_node, &{self.svc}::StaticClass), true);",
                f"}}  // namespace{name}", ""]

    def constructor_definition(self):
        """The constructor and the class reference, whose virtual constructor takes the owner."""
        return [f"{self.svc}::{self.svc}(rtl::Component* owner) : {self.base}(type_node, owner) {{}}", "",
                f"QZ_DEFINE_COMPONENT_CLASS({self.svc}, {self.base})", ""]

    def operation_definitions(self, op):
        q = f"{self.svc}::{op.record}::"
        lines = self.factory_definition(op) + self.record_setter_definitions(op)
        lines += [self.execute_signature(op, q) + " {"]
        lines += self.execute_body(op) + ["}"]
        holder = "TQZValueHolder&" if op.result_kind == "none" else "TQZValueHolder& holder"
        lines.append(f"void {q}ExecProc(void* request, {holder}) {{")
        # `request` is a QZRequest of the operation, not necessarily held by a record: the record is
        # built from it and shares its parameters.
        call = f"{op.record}(*static_cast<const QZRequest*>(request)).Execute"
        if op.result_kind == "none":
            lines.append(f"  {call}();")
        elif op.result_kind == "download":
            lines.append(f"  {call}(holder.Get<QZDownload>());")
        elif self.executed_by_runtime(op):
            lines.append(f"  core_internal::ExecuteResultInto(request, {self.result_type(op)[0]}::type_node, "
                         f"{self.credentials(op)}, holder);")
        else:
            lines.append(f"  holder.Set<{self.result_type(op)[0]}>({call}());")
        return lines + ["}", ""]

    def sends_credentials(self, op):
        """Whether the request goes out with the service's credentials."""
        return True

    def credentials(self, op):
        return "true" if self.sends_credentials(op) else "false"

    def configure_call(self, op):
        """The call that turns the record into its HTTP request."""
        return "FRequest.Configure()" if self.sends_credentials(op) else "FRequest.ConfigureWithoutCredentials()"

    def executed_by_runtime(self, op):
        """Whether Execute sends the request as configured and returns the answer as an owned object
        or union: the runtime does that for Execute and the exec procedure alike (see
        core/internal/record_execute.h: a few bytes of code per record instead of a decode each)."""
        return op.result_kind not in ("none", "download") and self.result_type(op)[1]

    def execute_body(self, op):
        if op.result_kind == "none":
            return [f"  {self.configure_call(op)}.Execute();"]
        if op.result_kind == "download":
            return self.download_body
        if self.executed_by_runtime(op):
            return [f"  return core_internal::ExecuteAs<{self.result_type(op)[0]}>(FRequest, {self.credentials(op)});"]
        return [f"  {self.returned_type(op)} result;", f"  {self.configure_call(op)}.ExecuteDecode(result);",
                "  return result;"]


class UnitWriter(ServiceWriter):
    """One unit in namespace `ns`: the data classes (a base before the classes deriving from it), then
    the service. Subclasses give class_descriptor and service_descriptor."""

    record_type_comment = []

    def __init__(self, api, definition_path, base, ns):
        super().__init__(api, definition_path, base)
        self.ns = ns

    def class_declaration(self, c):
        return rt.class_declaration(c.name, c.base.name if c.base else "QZObject", c.members,
                                    setters_out_of_line=self.setters_out_of_line)

    def unit_header(self, what, includes):
        api = self.api
        lines = self.banner(api.unit, what)
        lines += ["#pragma once", "", "#include <memory>", "#include <utility>", ""]
        lines += [f"#include {inc}" for inc in includes]
        lines += ["", f"namespace {self.ns} {{", ""] + rt.forward_declarations(api.classes)
        deferred = []
        for c in rt.declaration_order(api.classes):
            decl, later, _ = self.class_declaration(c)
            lines += decl
            deferred += later
        lines += self.service_declaration() + rt.deferred_accessors(deferred)
        return "\n".join(lines + [f"}}  // namespace {self.ns}", ""])

    def unit_source(self, what, own_header, own_more=()):
        """`own_more`: further headers of the unit, included after its main one."""
        api = self.api
        lines = self.banner(api.unit, what)
        lines += [f'#include "{h}"' for h in [own_header, *own_more]]
        lines += ["", '#include "core/QZ.Connection.Http.h"', '#include "core/internal/record_execute.h"', "",
                  f"namespace {self.ns} {{", "namespace {", ""] + self.record_type_comment + RECORD_TYPE + [""]
        lines += [f"constexpr char kHost[] = {rt.c_string(api.host)};"] + self.operation_strings()
        nodes = [self.node(c.name, self.class_descriptor(c), lines) for c in api.classes]
        nodes += self.service_nodes(lines, descriptors.operation, self.service_descriptor())
        lines += ["", "}  // namespace", ""] + nodes + [""] + self.service_listing() + self.constructor_definition()
        lines += rt.out_of_line_accessors([d for c in api.classes for d in self.class_declaration(c)[2]])
        for op in api.operations:
            lines += self.operation_definitions(op)
        return "\n".join(lines + [f"}}  // namespace {self.ns}", ""])
