"""Builds the type descriptors of a Google unit and their reference lists.

References are symbolic: ("class", name) for a class reference, ("type", name) for a type identity
(a data class, an operation record 'TQZGX.TRec', a runtime type 'QZMap<QZAny>' or the state class),
("config", i), ("description",), ("exec",), ("host",), ("service_description",) and ("scope", i)
for the string variables and the procedure that the descriptor names.
"""


def _entries(named_types):
    """'<name>' plus the type text per entry, and the references of the entries that end in '@'."""
    text, refs = "", []
    for name, type_expr in named_types:
        text += f"<{name}>{type_expr.descriptor_text()}"
        if type_expr.reference():
            refs.append(("type", type_expr.reference()))
    return text, refs


def data_class(cls):
    text, refs = _entries((m.json, m.type) for m in cls.members)
    return "O<.cls>@" + text, [("class", cls.name)] + refs


def operation(op):
    head = "O<.conf>@[D]" + "<.conf>@" * (len(op.configs) - 1) + "<.dsr>@<.exec>@"
    head_refs = [("config", i) for i in range(len(op.configs))] + [("description",), ("exec",)]
    text, refs = _entries((p.name, p.type) for p in op.params)
    return head + text, head_refs + refs


RESULT_LETTER = {"none": "V", "download": "W"}


def service(api):
    text = "R<.stt>@<.svr>@<.dsr>@"
    refs = [("type", "TQZGoogleState"), ("host",), ("service_description",)]
    for i, scope in enumerate(api.scopes):
        text += "<.scp>@" + ("[D]" if scope.default else "")
        refs.append(("scope", i))
    for op in api.operations:
        text += f"<{op.factory}>@"
        refs.append(("type", f"{api.service_class}.{op.record}"))
        if op.result_kind in RESULT_LETTER:
            text += RESULT_LETTER[op.result_kind]
        else:  # a map result is registered as its own type, so it takes one '@' too
            text += "@"
            refs.append(("type", result_type_name(op)))
    return text, refs


def result_type_name(op):
    """The registered type behind an object, map or list result ('TQZFile', 'QZMap<QZString>')."""
    if op.result.kind == "class":
        return op.result.name
    return runtime_name(op.result)


def runtime_name(t):
    """The runtime spelling of a list, map or primitive type: QZList<TQZX>, QZMap<QZString>."""
    if t.kind in ("class", "runtime"):
        return t.name
    if t.kind in ("A", "M"):
        return ("QZList<" if t.kind == "A" else "QZMap<") + runtime_name(t.elem) + ">"
    return PRIMITIVE_TYPES[t.kind]


PRIMITIVE_TYPES = {"S": "QZString", "I": "QZInteger", "L": "QZInt64", "B": "QZBoolean", "F": "QZFloat",
                   "T": "QZDateTime", "D": "QZDate", "Y": "QZAny", "U": "QZUpload", "W": "QZDownload"}


def check_against_file(api):
    """Mismatches between the built descriptors and those the definition file keeps or quotes."""
    problems = []

    def compare(what, built, stored, relation="exact"):
        if stored is None:
            return
        ok = {"exact": built == stored, "prefix": built.startswith(stored),
              "suffix": built.endswith(stored), "contains": stored in built}[relation]
        if not ok:
            problems.append(f"{api.api} {what}: built {built!r}, file has {stored!r} ({relation})")

    def spelled(refs):  # the placeholder spelling of the definition files
        names = {"config": lambda r: f"<configuration {r[1]}>", "description": lambda r: "<description>",
                 "exec": lambda r: "<ExecProc>", "host": lambda r: "<host>",
                 "service_description": lambda r: "<description>",
                 "scope": lambda r: api.scopes[r[1]].constant}
        return [names[r[0]](r) if r[0] in names else r[1] for r in refs]

    def compare_refs(what, built, stored):
        if stored is not None and spelled(built) != stored:
            problems.append(f"{api.api} {what}: references {spelled(built)} differ from {stored}")

    for cls in api.classes:
        compare_refs(cls.name, data_class(cls)[1], api.stored["class_refs"].get(cls.name))
    for op in api.operations:
        compare_refs(op.factory, operation(op)[1], api.stored["operation_refs"].get(op.factory))
    compare_refs("service", service(api)[1], api.stored["service_refs"])
    for cls in api.classes:
        built = data_class(cls)[0]
        compare(cls.name, built, api.stored["classes"].get(cls.name))
        compare(cls.name + " (quoted)", built, cls.quoted)
    for op in api.operations:
        built = operation(op)[0]
        compare(op.factory, built, api.stored["operations"].get(op.factory))
        compare(op.factory + " (quoted)", built, op.quoted)
    built = service(api)[0]
    compare("service", built, api.stored["service"])
    for quote in api.service_quoted:
        compare("service (quoted)", built, quote["text"], quote["relation"])
    return problems
