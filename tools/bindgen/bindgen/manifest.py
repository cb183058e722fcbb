"""Writes the descriptor manifest of a Google unit: a tab-separated list of every registered type of
the unit with the descriptor, configuration and description strings the definition file keeps.

The binding tests read it to find each registration node in the loaded library (by the C++ name of
its type) and to compare what the registry holds with the definition:

    unit       <unit name>  <C++ namespace>
    service    <class>      <descriptor>  <host>  <description>
    scope      <scope>      <1 when default, else 0>
    class      <class>      <descriptor>
    operation  <record>     <factory>     <descriptor>  <result kind>  <description>  <configuration>...

Fields escape backslash, tab, CR and LF as \\\\, \\t, \\r and \\n.
"""

from . import cpp_emitter, descriptors

_ESCAPES = {"\\": "\\\\", "\t": "\\t", "\r": "\\r", "\n": "\\n"}


def _field(text):
    return "".join(_ESCAPES.get(ch, ch) for ch in text)


def _line(*fields):
    return "\t".join(_field(str(f)) for f in fields)


def write(api):
    """The manifest text of one unit."""
    stored = api.stored
    lines = [_line("unit", api.unit, cpp_emitter.unit_namespace(api)),
             _line("service", api.service_class, stored["service"] or descriptors.service(api)[0], api.host,
                   api.description)]
    lines += [_line("scope", s.value, int(s.default)) for s in api.scopes]
    for cls in api.classes:
        lines.append(_line("class", cls.name, stored["classes"].get(cls.name) or descriptors.data_class(cls)[0]))
    for op in api.operations:
        text = stored["operations"].get(op.factory) or descriptors.operation(op)[0]
        lines.append(_line("operation", op.record, op.factory, text, op.result_kind,
                           cpp_emitter.operation_description(op), *op.configs))
    return "\n".join(lines) + "\n"
