#!/usr/bin/python3
"""Validates JSON files against a JSON Schema (draft 2020-12).

usage: validate_json.py SCHEMA FILE...   exit 0 when every file is valid,
1 otherwise, with the first error of each invalid file on standard error.
"""
import json
import sys

from jsonschema import Draft202012Validator

schema = json.load(open(sys.argv[1]))
Draft202012Validator.check_schema(schema)
validator = Draft202012Validator(schema)
status = 0
for path in sys.argv[2:]:
    errors = sorted(validator.iter_errors(json.load(open(path))), key=lambda e: list(e.path))
    if errors:
        e = errors[0]
        print("%s: %s at %s" % (path, e.message, "/".join(str(p) for p in e.path)), file=sys.stderr)
        status = 1
sys.exit(status)
