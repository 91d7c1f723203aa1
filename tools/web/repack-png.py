#!/usr/bin/env python3
"""Writes a PNG again with its pixel rows deflated by libdeflate's strongest level: the same chunks, rows, filters and
colour type, so every decoder gets the very same pixels; only the compressed stream is smaller.
`repack-png.py IN OUT`; OUT is a copy of IN when that does not beat it."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def deflate_stream(gz):
    """The deflate stream inside a gzip file: after its header and its optional fields, before
    its CRC and length."""
    if gz[:3] != b"\x1f\x8b\x08":
        raise SystemExit("libdeflate-gzip wrote no gzip stream")
    flags, at = gz[3], 10
    if flags & 4:  # extra field
        at += 2 + struct.unpack("<H", gz[at:at + 2])[0]
    for bit in (8, 16):  # name, comment: zero-terminated
        if flags & bit:
            at = gz.index(b"\0", at) + 1
    if flags & 2:  # header CRC
        at += 2
    return gz[at:-8]


def repack(source, target):
    data = open(source, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG" % source)
    parts = list(chunks(data))
    rows = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    with tempfile.NamedTemporaryFile() as raw:
        raw.write(rows)
        raw.flush()
        # libdeflate's strongest level: within a percent of zopfli's stream at a twentieth of its
        # time. It writes gzip; a PNG holds the same deflate stream in zlib's frame.
        gz = subprocess.run(["libdeflate-gzip", "-12", "-c", raw.name], check=True,
                            stdout=subprocess.PIPE).stdout
    deflated = b"\x78\xda" + deflate_stream(gz) + struct.pack(">I", zlib.adler32(rows))
    if zlib.decompress(deflated) != rows:
        raise SystemExit("%s: the new stream does not give the same rows back" % source)
    out, idat_written = [data[:8]], False
    for kind, body in parts:
        if kind != b"IDAT":
            out.append(chunk(kind, body))
        elif not idat_written:
            out.append(chunk(b"IDAT", deflated))
            idat_written = True
    packed = b"".join(out)
    tmp = "%s.%d.tmp" % (target, os.getpid())  # two same pictures may be packed at once
    if len(packed) < len(data):
        open(tmp, "wb").write(packed)
    else:
        shutil.copyfile(source, tmp)
    os.replace(tmp, target)


if __name__ == "__main__":
    repack(sys.argv[1], sys.argv[2])
