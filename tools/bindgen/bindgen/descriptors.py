"""Builds type descriptors and their reference lists: those of a Google unit, and the pieces every
API kind shares (entries, derived classes with subtypes, operation heads, the service descriptor).

References are symbolic: ("class", name) for a class reference, ("type", name) for a type identity
(a data class, an operation record 'TQZGX.TRec', a runtime type 'QZMap<QZAny>' or the state class),
("string", text) for a subtype field and tags, ("state",) for a state class named by the API, and
("config", i), ("description",), ("exec",), ("host",), ("service_description",) and ("scope", i)
for the string variables and the procedure that the descriptor names.
"""


def entries(named_types):
    """'<name>' plus the type text per entry (V for a union tag without value, whose type is None),
    and the references of the entries that end in '@'."""
    text, refs = "", []
    for name, type_expr in named_types:
        if type_expr is None:
            text += f"<{name}>V"
            continue
        text += f"<{name}>{type_expr.descriptor_text()}"
        if type_expr.reference():
            refs.append(("type", type_expr.reference()))
    return text, refs


def derived_class(c, subtype_field):
    """'O<.cls>@[<.inh>@][<.sbt>@(@@)*]<member>...' of a class that may have a base and subtypes chosen
    by the member `subtype_field`."""
    head, refs = "O<.cls>@", [("class", c.name)]
    if c.base is not None:
        head += "<.inh>@"
        refs.append(("type", c.base.name))
    if c.subtypes:
        head += "<.sbt>@" + "@@" * len(c.subtypes)
        refs.append(("string", subtype_field))
        for tag, sub in c.subtypes:
            refs += [("string", tag), ("type", sub.name)]
    text, member_refs = entries((m.json, m.type) for m in c.members)
    return head + text, refs + member_refs


def data_class(cls):
    """A Google data class: no base, no subtypes."""
    return derived_class(cls, None)


def operation_head(configs):
    """The configurations (the first is the default), description and procedure of a record."""
    text = "O<.conf>@[D]" + "<.conf>@" * (len(configs) - 1) + "<.dsr>@<.exec>@"
    return text, [("config", i) for i in range(len(configs))] + [("description",), ("exec",)]


def operation(op):
    head, head_refs = operation_head(op.configs)
    text, refs = entries((p.name, p.type) for p in op.params)
    return head + text, head_refs + refs


def service_descriptor(api, state_ref, result):
    """The service descriptor: state, host, description, scopes, then each operation's record and
    result, where `result(op)` gives the result's letters and the type behind a trailing '@' (or None)."""
    text = "R<.stt>@<.svr>@<.dsr>@"
    refs = [state_ref, ("host",), ("service_description",)]
    for i, scope in enumerate(api.scopes):
        text += "<.scp>@" + ("[D]" if scope.default else "")
        refs.append(("scope", i))
    for op in api.operations:
        letters, result_ref = result(op)
        text += f"<{op.factory}>@" + letters
        refs.append(("type", f"{api.service_class}.{op.record}"))
        if result_ref is not None:
            refs.append(("type", result_ref))
    return text, refs


def class_result(result_text):
    """The `result` of service_descriptor() where results are data classes: letters by result kind."""
    return lambda op: (result_text[op.result_kind], op.result.name if op.result is not None else None)


RESULT_LETTER = {"none": "V", "download": "W"}


def _google_result(op):
    """The result of a Google operation: a map result is registered as its own type, so it takes one '@' too."""
    if op.result_kind in RESULT_LETTER:
        return RESULT_LETTER[op.result_kind], None
    return "@", result_type_name(op)


def service(api):
    return service_descriptor(api, ("type", "TQZGoogleState"), _google_result)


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


def spelled(refs, scopes, own_kinds=None):
    """References in the placeholder spelling of the definition files; `own_kinds` spells the kinds
    only some APIs have."""
    names = {"config": lambda r: f"<configuration {r[1]}>", "description": lambda r: "<description>",
             "exec": lambda r: "<ExecProc>", "host": lambda r: "<host>",
             "service_description": lambda r: "<description>", "scope": lambda r: scopes[r[1]].constant,
             **(own_kinds or {})}
    return [names[r[0]](r) if r[0] in names else r[1] for r in refs]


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

    def compare_refs(what, built, stored):
        if stored is not None and spelled(built, api.scopes) != stored:
            problems.append(f"{api.api} {what}: references {spelled(built, api.scopes)} differ from {stored}")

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
