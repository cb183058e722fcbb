"""Builds the type descriptors of the Dropbox units and their reference lists.

References are symbolic: ("class", name) for a class reference, ("type", name) for a type identity
(a data class or an operation record 'TQZDropBox.TRec'), ("string", text) for ".tag" and the subtype
tags, ("state",) for the state class, and ("config", 0), ("description",), ("exec",), ("host",),
("service_description",) and ("scope", i) for the strings and the procedure the descriptor names.
"""

from . import descriptors

TAG_FIELD = ".tag"  # the member that carries a union's tag and a struct's subtype


def data_type(t):
    """'O<.cls>@[<.inh>@][<.sbt>@(@@)*]<member>...' for a struct, 'N<.cls>@<.tag>@<tag>...' for a union."""
    if t.kind == "union":
        text, refs = descriptors.entries((g.json, g.type) for g in t.tags)
        return "N<.cls>@<.tag>@" + text, [("class", t.name), ("string", TAG_FIELD)] + refs
    return descriptors.derived_class(t, TAG_FIELD)


def operation(op):
    """One of three strings: with an argument, without one, or an upload with its data."""
    text, refs = descriptors.operation_head(op.configs)
    if op.arg is not None:
        text += "<arg>@"
        refs.append(("type", op.arg))
    if op.is_upload:
        text += "<data>U"
    return text, refs


_RESULT = descriptors.class_result({"object": "@", "list": "A@", "none": "V", "download": "W"})


def service(api):
    return descriptors.service_descriptor(api, ("state",), _RESULT)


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
    own_kinds = {"string": lambda r: f'"{r[1]}"', "state": lambda r: api.state_class}

    def spelled(refs):
        return descriptors.spelled(refs, api.scopes, own_kinds)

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
