#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a Windows shortcut (.lnk, the Shell Link format) and prints what a test of the setup
# program checks, one "field=value" a line: target (the file it starts, from its link info),
# workdir, arguments, icon and comment. Fields the shortcut lacks are printed empty.
#
#   tests/windows-zip/lnk_fields.py FILE.lnk
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def c_string(data, at, wide):
    if wide:
        end = at
        while data[end : end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at : data.index(b"\0", at)].decode("latin-1")


def fields(data):
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C or data[4:20] != bytes.fromhex("0114020000000000c000000000000046"):
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    at = header_size
    if flags & HAS_ID_LIST:
        size, = struct.unpack_from("<H", data, at)
        at += 2 + size
    result = {"target": "", "workdir": "", "arguments": "", "icon": "", "comment": ""}
    if flags & HAS_LINK_INFO:
        size, info_header, info_flags, _, base_offset = struct.unpack_from("<5I", data, at)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if info_header >= 0x24:
                unicode_offset, = struct.unpack_from("<I", data, at + 0x1C)
                result["target"] = c_string(data, at + unicode_offset, True)
            else:
                result["target"] = c_string(data, at + base_offset, False)
        at += size
    wide = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "comment"), (HAS_RELATIVE_PATH, None),
                       (HAS_WORKING_DIR, "workdir"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count, = struct.unpack_from("<H", data, at)
            at += 2
            length = count * (2 if wide else 1)
            text = data[at : at + length].decode("utf-16-le" if wide else "latin-1")
            at += length
            if name:
                # Some writers count the terminating null in.
                result[name] = text.rstrip("\0")
    return result


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        for key, value in fields(f.read()).items():
            print(f"{key}={value}")
