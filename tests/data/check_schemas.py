#!/usr/bin/env python3
"""Checks asset files against the JSON Schema each names in its "$schema", with the
distribution's validator (python3-jsonschema): one line per breach, exit 1 if there is any."""
import json
import os
import sys

import jsonschema

bad = 0
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    ref = doc.get("$schema") if isinstance(doc, dict) else None
    if not isinstance(ref, str):
        print(f"{path}: names no schema")
        bad += 1
        continue
    with open(os.path.normpath(os.path.join(os.path.dirname(path), ref)), encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft7Validator.check_schema(schema)
    errors = list(jsonschema.Draft7Validator(schema).iter_errors(doc))
    for e in errors:
        print(f"{path}: /{'/'.join(str(p) for p in e.absolute_path)}: {e.message}")
    bad += bool(errors)
sys.exit(1 if bad else 0)
