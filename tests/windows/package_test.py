#!/usr/bin/env python3
"""The Windows package as a player unzips it, without running anything.

Every .txt file has CR LF line ends. The program's resources, listed and
taken out with icoutils' wrestool: the icon group allegro_icon holding the
images of the icon the native build drew, image for image; the version
information naming this version and the product Tolvane; the manifest, well
formed, with the program's version, every Windows from Vista on, the DPI
setting and Common Controls 6.

Usage: package_test.py ZIP ICO VERSION WRESTOOL
"""
import io
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
DPI = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
# Vista, 7, 8, 8.1, 10 and 11.
WINDOWS_IDS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)
    return ok


def line_end_faults(data):
    """Where a text's lines do not all end in CR LF."""
    faults = []
    lf, cr = data.count(b"\n"), data.count(b"\r")
    crlf = data.count(b"\r\n")
    if lf != crlf:
        faults.append(f"{lf - crlf} of {lf} lines end in LF alone")
    if cr != crlf:
        faults.append(f"{cr - crlf} CR without LF")
    if data and not data.endswith(b"\n"):
        faults.append("the last line has no end")
    return faults


def ico_images(data):
    """{(width, height): image bytes} of an .ico file."""
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    images = {}
    for i in range(count):
        w, h, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images[(w or 256, h or 256)] = data[offset : offset + size]
    return kind, images


def version_blocks(data, at=0):
    """A VS_VERSIONINFO block: (key, value bytes, value type, children), and its end."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    # Text values count UTF-16 units, binary ones bytes.
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_at : value_at + value_size]
    children, child = [], (value_at + value_size + 3) & ~3
    while child < end:
        block, child_end = version_blocks(data, child)
        children.append(block)
        child = (child_end + 3) & ~3
    return (key, value, kind, children), end


def version_strings(root):
    """Every string of every StringFileInfo table."""
    strings = {}
    for key, _, _, tables in root[3]:
        if key == "StringFileInfo":
            for _, _, _, entries in tables:
                for name, value, _, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return strings


def resource(wrestool, exe, *selection):
    return subprocess.run(
        [wrestool, "-x", *selection, exe], check=True, capture_output=True
    ).stdout


def main():
    zip_path, ico_path, version, wrestool = sys.argv[1:5]
    name = f"tolvane-{version}"
    parts = (version.split(".") + ["0"] * 4)[:4]
    four_part = ".".join(parts)

    with zipfile.ZipFile(zip_path) as package:
        members = package.namelist()
        texts = [m for m in members if m.lower().endswith(".txt")]
        check(f"{name}/README.txt" in texts, f"no README.txt in {members}")
        for member in texts:
            for fault in line_end_faults(package.read(member)):
                problems.append(f"{member}: {fault}")
        if not check(f"{name}/tolvane.exe" in members, f"no {name}/tolvane.exe in {members}"):
            return report()
        exe_bytes = package.read(f"{name}/tolvane.exe")

    with tempfile.TemporaryDirectory() as scratch:
        exe = os.path.join(scratch, "tolvane.exe")
        with open(exe, "wb") as out:
            out.write(exe_bytes)
        listing = subprocess.run(
            [wrestool, "-l", exe], check=True, capture_output=True, text=True
        ).stdout
        print(listing, end="")

        # The library loads the group by name; resource names are kept in
        # upper case, and Windows looks them up so.
        if check("--type=14 --name='ALLEGRO_ICON' " in listing, "no icon group allegro_icon"):
            kind, shipped = ico_images(resource(wrestool, exe, "--type=14", "--name=ALLEGRO_ICON"))
            kind_drawn, drawn = ico_images(open(ico_path, "rb").read())
            check(kind == 1 and kind_drawn == 1, "the icon group is not an icon")
            check(
                sorted(shipped) == sorted(drawn),
                f"icon sizes {sorted(shipped)}, drawn {sorted(drawn)}",
            )
            for size in sorted(drawn):
                check(
                    shipped.get(size) == drawn[size],
                    f"the {size[0]} px icon is not the one drawn",
                )

        if check("--type=16 --name=1 " in listing, "no version information"):
            root, _ = version_blocks(resource(wrestool, exe, "--raw", "--type=16"))
            check(root[0] == "VS_VERSION_INFO", f"version block {root[0]!r}")
            fixed = struct.unpack_from("<IIIIII", root[1], 0)
            check(fixed[0] == 0xFEEF04BD, "no fixed file information")
            numbers = [fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF]
            product = [fixed[4] >> 16, fixed[4] & 0xFFFF, fixed[5] >> 16, fixed[5] & 0xFFFF]
            expected = [int(p) for p in parts]
            check(numbers == expected, f"file version {numbers}, not {expected}")
            check(product == expected, f"product version {product}, not {expected}")
            strings = version_strings(root)
            for key, value in [
                ("ProductName", "Tolvane"),
                ("FileVersion", version),
                ("ProductVersion", version),
                ("OriginalFilename", "tolvane.exe"),
            ]:
                check(strings.get(key) == value, f"{key} is {strings.get(key)!r}, not {value!r}")

        if check("--type=24 --name=1 " in listing, "no manifest"):
            text = resource(wrestool, exe, "--raw", "--type=24")
            try:
                manifest = ET.parse(io.BytesIO(text)).getroot()
            except ET.ParseError as error:
                check(False, f"the manifest is not well formed: {error}")
                manifest = None
            if manifest is not None:
                identity = manifest.find(ASM_V1 + "assemblyIdentity")
                check(
                    identity is not None and identity.get("version") == four_part,
                    f"the manifest's version is not {four_part}",
                )
                ids = {
                    e.get("Id")
                    for e in manifest.iter(COMPAT + "supportedOS")
                }
                check(ids == WINDOWS_IDS, f"supportedOS {sorted(ids)}")
                aware = [e.text for e in manifest.iter(DPI + "dpiAware")]
                check(aware == ["false"], f"dpiAware {aware}, not one 'false'")
                controls = [
                    e.get("version")
                    for e in manifest.iter(ASM_V1 + "assemblyIdentity")
                    if e.get("name") == "Microsoft.Windows.Common-Controls"
                ]
                check(controls == ["6.0.0.0"], f"Common Controls {controls}")
                level = [e.get("level") for e in manifest.iter(ASM_V3 + "requestedExecutionLevel")]
                check(level == ["asInvoker"], f"requestedExecutionLevel {level}")

    return report()


def report():
    for problem in problems:
        print(f"package_test: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
