#!/usr/bin/env python3
"""Decodes the ZPL a Zebra label printer is sent into the dots it prints, one pixel per dot.

Understands what drivers and programs send for graphics: ~DG (download a graphic, recalled by
^XG), ^GFA (ASCII hex graphic field) and ^GFB (binary graphic field), with ZPL's hex compression
(G..Y repeat 1..19, g..z repeat 20..400, "," fills the rest of the row with 0, "!" with 1, ":"
repeats the row before). ^LH and ^FO place fields; ^PO (print upside down) is not applied, as
the graphic is the page as it was drawn; ^PW and ^LL give the label's size in dots,
and what lies beyond them is cut, as the print head cuts it; ^PQ prints a label that many times.
Texts, lines and boxes of ZPL's own are not drawn: they are listed as unsupported.

  zpl_decode.py JOB.zpl OUT_PREFIX   writes OUT_PREFIX-1.pgm, -2.pgm, ... (black dots 0, blank 255)
                                     and prints one line per label: "N WIDTHxHEIGHT PATH".

As a module: decode(bytes) -> [Label], each with width, height and rows (bytearrays of 0/1).
"""

import re
import sys

_HEX = "0123456789ABCDEF"


class ZplError(ValueError):
    pass


class Label:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # rows[y][x] == 1 where a dot is burnt

    def pgm(self):
        out = bytearray(b"P5\n%d %d\n255\n" % (self.width, self.height))
        for row in self.rows:
            out += bytes(0 if dot else 255 for dot in row)
        return bytes(out)


def _repeat_count(ch):
    """The repeat count a compression letter stands for, or None."""
    if "G" <= ch <= "Y":
        return ord(ch) - ord("G") + 1
    if "g" <= ch <= "z":
        return (ord(ch) - ord("g") + 1) * 20
    return None


def expand_hex(data, total_bytes, bytes_per_row):
    """The graphic's bytes from its (possibly compressed) hex text; the text may run on past the
    graphic, which is not read. Returns (bytes, characters used)."""
    if bytes_per_row <= 0 or total_bytes < 0 or total_bytes % bytes_per_row:
        raise ZplError("graphic of %d bytes in rows of %d" % (total_bytes, bytes_per_row))
    digits_per_row = bytes_per_row * 2
    rows_wanted = total_bytes // bytes_per_row
    rows = []
    row = []
    count = 0
    i = 0
    while len(rows) < rows_wanted and i < len(data):
        ch = data[i]
        i += 1
        if ch in " \r\n\t":
            continue
        n = _repeat_count(ch)
        if n is not None:
            count += n
            continue
        if ch in ",!":
            row.extend(("0" if ch == "," else "F") * (digits_per_row - len(row)))
        elif ch == ":":
            if count:
                raise ZplError("a repeat count before ':'")
            if row:
                raise ZplError("':' in the middle of a row")
            if not rows:
                raise ZplError("':' on the first row")
            row = list(rows[-1])
        elif ch.upper() in _HEX:
            row.extend(ch.upper() * max(count, 1))
            count = 0
        else:
            i -= 1  # the next command begins
            break
        if len(row) > digits_per_row:
            raise ZplError("row %d runs over its %d hex digits" % (len(rows) + 1, digits_per_row))
        if len(row) == digits_per_row:
            rows.append("".join(row))
            row = []
    if len(rows) < rows_wanted:
        raise ZplError("graphic ends after %d of %d rows" % (len(rows), rows_wanted))
    return bytes.fromhex("".join(rows)), i


def _bits(raw, bytes_per_row):
    rows = []
    for start in range(0, len(raw), bytes_per_row):
        row = bytearray()
        for byte in raw[start:start + bytes_per_row]:
            row.extend((byte >> (7 - b)) & 1 for b in range(8))
        rows.append(row)
    return rows


def _numbers(params, count):
    parts = params.split(",")
    values = []
    for k in range(count):
        text = parts[k].strip() if k < len(parts) else ""
        values.append(int(text) if text.lstrip("-").isdigit() else None)
    return values


class _Decoder:
    def __init__(self):
        self.stored = {}  # ~DG graphics by name: rows of bits
        self.labels = []
        self.unsupported = set()
        self._new_label()
        self.in_label = False

    def _new_label(self):
        self.home = (0, 0)
        self.origin = (0, 0)
        self.width = None
        self.length = None
        self.copies = 1
        self.fields = []  # (x, y, rows)

    def place(self, rows):
        x = self.home[0] + self.origin[0]
        y = self.home[1] + self.origin[1]
        self.fields.append((x, y, rows))

    def end_label(self):
        # A format that places nothing, as one deleting a stored graphic, feeds no label.
        if not self.fields:
            self._new_label()
            return
        width = self.width
        height = self.length
        if width is None:
            width = max([x + (len(r[0]) if r else 0) for x, _, r in self.fields] or [0])
        if height is None:
            height = max([y + len(r) for _, y, r in self.fields] or [0])
        page = [bytearray(width) for _ in range(height)]
        for x, y, rows in self.fields:
            for dy, row in enumerate(rows):
                if not 0 <= y + dy < height:
                    continue
                target = page[y + dy]
                for dx, dot in enumerate(row):
                    if dot and 0 <= x + dx < width:
                        target[x + dx] = 1
        for _ in range(self.copies):
            self.labels.append(Label(width, height, page))
        self._new_label()


_COMMAND = re.compile(r"[\^~]([A-Za-z@][A-Za-z0-9@])")


def decode(data):
    """Every label the job prints, in order."""
    text = data.decode("latin-1")
    d = _Decoder()
    i = 0
    while True:
        m = _COMMAND.search(text, i)
        if not m:
            break
        name = m.group(0)[0] + m.group(1).upper()
        i = m.end()
        # A command's parameters run to the next command, except a graphic's data, read by count.
        if name in ("~DG", "^GF"):
            i = _graphic(d, name, text, i)
            continue
        nxt = _COMMAND.search(text, i)
        params = text[i:nxt.start() if nxt else len(text)].strip()
        i = nxt.start() if nxt else len(text)
        if name == "^XA":
            d._new_label()
            d.in_label = True
        elif name == "^XZ":
            if d.in_label:
                d.end_label()
            d.in_label = False
        elif name == "^LH":
            x, y = _numbers(params, 2)
            d.home = (x or 0, y or 0)
        elif name == "^FO":
            x, y = _numbers(params, 2)
            d.origin = (x or 0, y or 0)
        elif name == "^PW":
            d.width = _numbers(params, 1)[0]
        elif name == "^LL":
            d.length = _numbers(params, 1)[0]
        elif name == "^PQ":
            d.copies = max(_numbers(params, 1)[0] or 1, 1)
        elif name == "^XG":
            graphic = params.split(",")[0].strip()
            scale = _numbers(params.split(",", 1)[1] if "," in params else "", 2)
            if any(s not in (None, 1) for s in scale):
                raise ZplError("^XG magnified %s" % params)
            key = _graphic_name(graphic)
            if key not in d.stored:
                raise ZplError("^XG of a graphic never downloaded: %s" % graphic)
            d.place(d.stored[key])
        elif name == "^ID":
            d.stored.pop(_graphic_name(params.split(",")[0]), None)
        elif name in ("^FS", "^FX", "^MN", "^MT", "^PR", "~SD", "^MM", "^PO", "^PM", "^LR", "^LT",
                      "^LS", "^MD", "^CI", "^JM", "^PH", "~JA", "^JU", "^MC", "^PF", "^XB", "~TA", "^PC"):
            pass
        else:
            d.unsupported.add(name)
    return d


def _graphic_name(name):
    """R:CUPS.GRF and CUPS.GRF are one graphic; the device is the RAM unless said."""
    name = name.strip().upper()
    if ":" not in name:
        name = "R:" + name
    if "." not in name:
        name += ".GRF"
    return name


def _graphic(d, name, text, i):
    if name == "~DG":
        # ~DGd:o.x,t,w,data
        fields = text[i:].split(",", 3)
        if len(fields) < 4:
            raise ZplError("a ~DG without data")
        graphic, total, per_row = fields[0], int(fields[1]), int(fields[2])
        start = i + len(fields[0]) + len(fields[1]) + len(fields[2]) + 3
        raw, used = expand_hex(text[start:], total, per_row)
        d.stored[_graphic_name(graphic)] = _bits(raw, per_row)
        return start + used
    # ^GFa,b,c,d,data
    fields = text[i:].split(",", 4)
    if len(fields) < 5:
        raise ZplError("a ^GF without data")
    kind, total, per_row = fields[0].strip().upper(), int(fields[2]), int(fields[3])
    start = i + sum(len(f) for f in fields[:4]) + 4
    if kind == "A":
        raw, used = expand_hex(text[start:], total, per_row)
    elif kind == "B":
        raw, used = text[start:start + total].encode("latin-1"), total
        if len(raw) != total:
            raise ZplError("a ^GFB cut short")
    else:
        raise ZplError("^GF%s graphics are not read" % kind)
    d.place(_bits(raw, per_row))
    return start + used


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    try:
        result = decode(data)
    except ZplError as e:
        sys.stderr.write("zpl_decode: %s\n" % e)
        return 1
    if result.unsupported:
        sys.stderr.write("zpl_decode: not drawn: %s\n" % " ".join(sorted(result.unsupported)))
    for n, label in enumerate(result.labels, 1):
        path = "%s-%d.pgm" % (argv[2], n)
        with open(path, "wb") as f:
            f.write(label.pgm())
        print("%d %dx%d %s" % (n, label.width, label.height, path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
