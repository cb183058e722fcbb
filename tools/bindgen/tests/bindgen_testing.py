"""What the generator's tests share: the generator on the import path, the definition files, the
check that two runs give the same bytes and the run of a table of broken definitions."""

import copy
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.dirname(HERE))

import qz_bindgen  # noqa: E402
from bindgen import definition  # noqa: E402

read_definition = definition.read


def definitions_root():
    """The folder swept for definition files: QZ_API_DEFINITIONS, else bindings/ of this repository."""
    return os.environ.get("QZ_API_DEFINITIONS", os.path.join(REPO, "bindings"))


def refuse_problems(problems):
    """Raises the first mismatch of a descriptor check, as the generator refuses the file."""
    if problems:
        raise definition.DefinitionError(problems[0])


def assert_two_runs_identical(test, path, name, expected_files):
    """Generates `path` twice; both runs write `expected_files` with the same bytes."""
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        first = qz_bindgen.generate(path, a, name)
        second = qz_bindgen.generate(path, b, name)
        test.assertEqual([os.path.basename(p) for p in first], expected_files)
        for p, q in zip(first, second):
            test.assertTrue(filecmp.cmp(p, q, shallow=False), p)


def assert_refused(test, raw, rows, load):
    """Each row (name, change) changes a copy of `raw`; load(changed, name) must refuse it."""
    for name, change in rows:
        with test.subTest(name):
            broken = copy.deepcopy(raw)
            change(broken)
            with test.assertRaises(definition.DefinitionError):
                load(broken, name)
