"""Builds the type descriptors of the Dropbox units and their reference lists.

References are symbolic: ("class", name) for a class reference, ("type", name) for a type identity
(a data class or an operation record 'TQZDropBox.TRec'), ("string", text) for ".tag" and the subtype
tags, ("state",) for the state class, and ("config",), ("description",), ("exec",), ("host",),
("service_description",) and ("scope", i) for the strings and the procedure the descriptor names.
"""

TAG_FIELD = ".tag"  # the member that carries a union's tag and a struct's subtype


def _entries(members):
    text, refs = "", []
    for m in members:
        if m.type is None:
            text += f"<{m.json}>V"
            continue
        text += f"<{m.json}>{m.type.descriptor_text()}"
        if m.type.reference():
            refs.append(("type", m.type.reference()))
    return text, refs


def data_type(t):
    """'O<.cls>@[<.inh>@][<.sbt>@(@@)*]<member>...' for a struct, 'N<.cls>@<.tag>@<tag>...' for a union."""
    if t.kind == "union":
        text, refs = _entries(t.tags)
        return "N<.cls>@<.tag>@" + text, [("class", t.name), ("string", TAG_FIELD)] + refs
    head, refs = "O<.cls>@", [("class", t.name)]
    if t.base is not None:
        head += "<.inh>@"
        refs.append(("type", t.base.name))
    if t.subtypes:
        head += "<.sbt>@" + "@@" * len(t.subtypes)
        refs.append(("string", TAG_FIELD))
        for tag, sub in t.subtypes:
            refs += [("string", tag), ("type", sub.name)]
    text, member_refs = _entries(t.members)
    return head + text, refs + member_refs


def operation(op):
    """One of three strings: with an argument, without one, or an upload with its data."""
    text = "O<.conf>@[D]<.dsr>@<.exec>@"
    refs = [("config",), ("description",), ("exec",)]
    if op.arg is not None:
        text += "<arg>@"
        refs.append(("type", op.arg))
    if op.is_upload:
        text += "<data>U"
    return text, refs


RESULT_TEXT = {"object": "@", "list": "A@", "none": "V", "download": "W"}


def service(api):
    text = "R<.stt>@<.svr>@<.dsr>@"
    refs = [("state",), ("host",), ("service_description",)]
    for i, scope in enumerate(api.scopes):
        text += "<.scp>@" + ("[D]" if scope.default else "")
        refs.append(("scope", i))
    for op in api.operations:
        text += f"<{op.name}>@" + RESULT_TEXT[op.result_kind]
        refs.append(("type", f"{api.service_class}.{op.record}"))
        if op.result is not None:
            refs.append(("type", op.result.name))
    return text, refs


def list_results(api):
    """Element types of the list results, in first use."""
    seen = []
    for op in api.operations:
        if op.result_kind == "list" and op.result.name not in seen:
            seen.append(op.result.name)
    return seen


def check_against_file(api):
    """Mismatches between the built descriptors and references and those the file keeps."""
    problems = []

    def spelled(refs):  # the spelling of the definition file
        names = {"string": lambda r: f'"{r[1]}"', "state": lambda r: api.state_class,
                 "config": lambda r: "<configuration 0>", "description": lambda r: "<description>",
                 "exec": lambda r: "<ExecProc>", "host": lambda r: "<host>",
                 "service_description": lambda r: "<description>",
                 "scope": lambda r: api.scopes[r[1]].constant}
        return [names[r[0]](r) if r[0] in names else r[1] for r in refs]

    def compare(what, built, stored):
        text, refs = built
        stored_text, stored_refs = stored
        if stored_text is not None and text != stored_text:
            problems.append(f"{what}: built {text!r}, the file has {stored_text!r}")
        if stored_refs is not None and spelled(refs) != stored_refs:
            problems.append(f"{what}: references {spelled(refs)} differ from {stored_refs}")

    for t in api.types:
        compare(t.name, data_type(t), api.stored["types"][t.name])
    for op in api.operations:
        compare(op.name, operation(op), api.stored["operations"][op.name])
    compare("service", service(api), api.stored["service"])
    return problems
