#!/usr/bin/python3
"""A MessagePack peer for the record tests, built on python3-msgpack.

Reads one item per line on stdin and writes one line per item on stdout, each as soon as its item is
read (a test keeps one peer for all its rows):
  describe   hex in, the value out with the wire form of every part: {key:i32=5,...}
  shape      hex in, the same without the values; equal elements of an array fold into [n*form]
  encode     a Python literal in (the markers f32(x), u64(x), i64(x), i32(x) force those forms), hex out
  repack     hex in, decoded and packed again the way a peer would (smallest integers, bin for bytes,
             single floats), hex out
"""
import ast
import struct
import sys

import msgpack

FIXED = {0xcc: 'u8', 0xcd: 'u16', 0xce: 'u32', 0xcf: 'u64', 0xd0: 'i8', 0xd1: 'i16', 0xd2: 'i32',
         0xd3: 'i64', 0xca: 'f32', 0xcb: 'f64', 0xc0: 'nil', 0xc2: 'bool', 0xc3: 'bool'}


def form_name(first):
    if first <= 0x7f or first >= 0xe0:
        return 'fixint'
    if 0xa0 <= first <= 0xbf:
        return 'str'
    if first in (0xd9, 0xda, 0xdb):
        return {0xd9: 'str8', 0xda: 'str16', 0xdb: 'str32'}[first]
    if first in (0xc4, 0xc5, 0xc6):
        return {0xc4: 'bin8', 0xc5: 'bin16', 0xc6: 'bin32'}[first]
    return FIXED.get(first, 'x%02x' % first)


def parts(data, header):
    """Splits a container into the byte slices of its children, using the library to find them."""
    unpacker = msgpack.Unpacker(raw=False, strict_map_key=False)
    unpacker.feed(data)
    count = header(unpacker)
    slices = []
    for _ in range(count):
        start = unpacker.tell()
        unpacker.skip()
        slices.append(data[start:unpacker.tell()])
    return slices


def describe(data, values):
    first = data[0]
    if 0x80 <= first <= 0x8f or first in (0xde, 0xdf):
        kv = parts(data, lambda u: 2 * u.read_map_header())
        entries = ['%s:%s' % (msgpack.unpackb(kv[i], raw=False), describe(kv[i + 1], values))
                   for i in range(0, len(kv), 2)]
        head = '' if first <= 0x8f else {0xde: 'map16', 0xdf: 'map32'}[first]
        return head + '{' + ','.join(entries) + '}'
    if 0x90 <= first <= 0x9f or first in (0xdc, 0xdd):
        items = [describe(p, values) for p in parts(data, lambda u: u.read_array_header())]
        head = '' if first <= 0x9f else {0xdc: 'array16', 0xdd: 'array32'}[first]
        if not values and items and all(i == items[0] for i in items):
            return head + '[%d*%s]' % (len(items), items[0])
        return head + '[' + ','.join(items) + ']'
    name = form_name(first)
    if not values:
        return name
    value = msgpack.unpackb(data, raw=False)
    if isinstance(value, bytes):
        return '%s=%s' % (name, value.hex())
    if isinstance(value, bool):
        return '%s=%s' % (name, 'true' if value else 'false')
    if value is None:
        return name
    if isinstance(value, str):
        return '%s="%s"' % (name, value)
    return '%s=%r' % (name, value)


class Forced:
    def __init__(self, fmt, code, value):
        self.bytes = struct.pack('>B' + fmt, code, value)


MARKERS = {
    'f32': lambda v: Forced('f', 0xca, v),
    'u64': lambda v: Forced('Q', 0xcf, v),
    'i64': lambda v: Forced('q', 0xd3, v),
    'i32': lambda v: Forced('i', 0xd2, v),
}


def build(node):
    """Evaluates a literal, allowing the form markers as calls."""
    if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in MARKERS:
        return MARKERS[node.func.id](ast.literal_eval(node.args[0]))
    if isinstance(node, ast.Dict):
        return {build(k): build(v) for k, v in zip(node.keys, node.values)}
    if isinstance(node, ast.List):
        return [build(e) for e in node.elts]
    return ast.literal_eval(node)


def pack(value):
    packer = msgpack.Packer(use_bin_type=True)
    if isinstance(value, Forced):
        return value.bytes
    if isinstance(value, dict):
        return packer.pack_map_header(len(value)) + b''.join(pack(k) + pack(v) for k, v in value.items())
    if isinstance(value, list):
        return packer.pack_array_header(len(value)) + b''.join(pack(e) for e in value)
    return packer.pack(value)


def main():
    mode = sys.argv[1]
    for line in iter(sys.stdin.readline, ''):
        line = line.rstrip('\n')
        if mode in ('describe', 'shape'):
            print(describe(bytes.fromhex(line), mode == 'describe'), flush=True)
        elif mode == 'encode':
            print(pack(build(ast.parse(line, mode='eval').body)).hex(), flush=True)
        elif mode == 'repack':
            value = msgpack.unpackb(bytes.fromhex(line), raw=False, strict_map_key=False)
            print(msgpack.packb(value, use_bin_type=True, use_single_float=True).hex(), flush=True)
        else:
            sys.exit('unknown mode ' + mode)


if __name__ == '__main__':
    main()
