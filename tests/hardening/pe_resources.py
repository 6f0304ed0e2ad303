#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what a Windows program says about itself from its resources, as Windows reads them:
the manifest (it runs as the invoking user, uses the common controls 6.0 and is aware of each
monitor's scale) and the version resource (the version in its fixed part and the name,
version, description and copyright that Explorer's Details show).

    pe_resources.py WRESTOOL PROGRAM VERSION

VERSION is the project's, as three numbers (1.0.0)."""

import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

wrestool, program, version = sys.argv[1:4]
failures = 0


def check(ok, text):
    global failures
    print(("PASS   : " if ok else "FAIL!  : ") + text)
    failures += 0 if ok else 1


def resource(kind):
    """The raw bytes of the program's resource of this numeric type, or b"" when it has none."""
    return subprocess.run([wrestool, "-x", "--raw", f"--type={kind}", program],
                          check=True, capture_output=True).stdout


# --- The manifest (type 24) ------------------------------------------------------------------
manifest = resource(24)
check(bool(manifest), "the program has a manifest")
if manifest:
    root = ET.fromstring(manifest)
    # Namespaces differ between the manifest's parts; elements are found by their local name.
    def elements(name):
        return [e for e in root.iter() if e.tag.rsplit("}", 1)[-1] == name]

    levels = [e.get("level") for e in elements("requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"it runs as the invoking user (execution levels {levels})")
    identities = [(e.get("name"), e.get("version"), e.get("publicKeyToken"))
                  for e in elements("assemblyIdentity")]
    check(("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df") in identities,
          "it depends on the common controls 6.0")
    check(("Velmora", version + ".0", None) in identities,
          f"its own identity is Velmora {version}.0 ({identities[:1]})")
    awareness = [e.text for e in elements("dpiAwareness")]
    check(awareness == ["PerMonitorV2"], f"it is aware of each monitor's scale ({awareness})")

# --- The version resource (type 16) ----------------------------------------------------------
def nodes(data, offset, end):
    """The version resource's nodes between offset and end: (key, value, children) each, the
    value as text or bytes, the children as nodes again."""
    while offset + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        node_end = offset + length
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        at = (key_end + 2 + 3) & ~3
        size = value_length * 2 if kind == 1 else value_length
        value = data[at:at + size]
        if kind == 1:
            value = value.decode("utf-16-le").rstrip("\0")
        children = list(nodes(data, (at + size + 3) & ~3, node_end))
        yield key, value, children
        offset = (node_end + 3) & ~3


info = resource(16)
check(bool(info), "the program has a version resource")
if info:
    [(key, fixed, children)] = list(nodes(info, 0, len(info)))
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    numbers = lambda ms, ls: f"{ms >> 16}.{ms & 0xffff}.{ls >> 16}.{ls & 0xffff}"
    check(key == "VS_VERSION_INFO" and signature == 0xFEEF04BD, "its fixed part is whole")
    check(numbers(file_ms, file_ls) == version + ".0" == numbers(product_ms, product_ls),
          f"file and product version {numbers(file_ms, file_ls)}, {numbers(product_ms, product_ls)}")
    strings = {}
    for name, _, tables in children:
        if name == "StringFileInfo":
            for _, _, entries in tables:
                strings.update((k, v) for k, v, _ in entries)
    expected = {"ProductName": "Velmora", "ProductVersion": version, "FileVersion": version,
                "OriginalFilename": "velmora.exe", "CompanyName": "Velmora maintainers"}
    for name, text in expected.items():
        check(strings.get(name) == text, f"{name} is {strings.get(name)!r}")
    check(strings.get("FileDescription", "").startswith("Velmora"),
          f"FileDescription is {strings.get('FileDescription')!r}")
    copyright = strings.get("LegalCopyright", "")
    check("Velmora maintainers" in copyright and "GPL-3.0-or-later" in copyright,
          f"LegalCopyright is {copyright!r}")

sys.exit(1 if failures else 0)
