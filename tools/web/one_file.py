#!/usr/bin/env python3
"""The whole page in one HTML file that plays from disk, with no server and
nothing fetched from anywhere:

    one_file.py <site-dir> <out.html>

It takes the folder tools/web/package.sh made: the style and the scripts go
inside the page, the pictures as data: addresses, and the gzipped program
and modules as base64 in <script type="application/octet-stream"> elements
(never run), which the page's own script unpacks as it does the files it
fetches. The page's policy allows exactly what it carries: its style and
its two scripts by their hashes, the program's compilation, pictures from
data: addresses, and nothing from anywhere else.
"""
import base64
import gzip
import hashlib
import html
import json
import os
import re
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def data_url(path, kind):
    return f"data:{kind};base64," + base64.b64encode(open(path, "rb").read()).decode()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, out = sys.argv[1:]
    read = lambda name: open(os.path.join(site, name), encoding="utf-8").read()
    page = read("index.html")
    # The folder's files are named by their content: the page says which.
    script_name = re.search(r'<script src="(intro\.[0-9a-f]+\.js)" defer></script>\n', page).group(1)
    style_name = re.search(r'<link rel="stylesheet" href="(intro\.[0-9a-f]+\.css)">', page).group(1)
    files = json.loads(html.unescape(re.search(r' data-files="([^"]*)"', page).group(1)))
    style = read(style_name)
    # Inline scripts end at the first "</script": neither may hold one.
    script = read(script_name)
    program = gzip.decompress(open(os.path.join(site, files["mini-intro.js"][0]), "rb").read()).decode("utf-8")
    for name, text in (("intro.js", script), ("mini-intro.js", program)):
        if "</script" in text.lower():
            sys.exit(f"one_file.py: {name} holds </script and cannot go inside the page")

    carried = "".join(
        f'<script type="application/octet-stream" data-file="{name}">\n'
        + base64.encodebytes(open(os.path.join(site, packed), "rb").read()).decode()
        + "</script>\n" for name, (packed, _, _) in sorted(files.items()) if name != "mini-intro.js")

    policy = ("default-src 'none'; script-src " + digest(script) + " " + digest(program)
              + " 'wasm-unsafe-eval'; style-src " + digest(style)
              + "; img-src data:; base-uri 'none'; form-action 'none'")
    page, count = re.subn(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
                          f'<meta http-equiv="Content-Security-Policy" content="{policy}">', page)
    assert count == 1, "the page's policy"
    # Nothing of the folder's: no manifest, worker or link preview.
    page = re.sub(r"<!--PAGE-HEAD-->.*?<!--/PAGE-HEAD-->\n?", "", page, flags=re.S)
    page = page.replace('<link rel="icon" href="icon.png">',
                        f'<link rel="icon" href="{data_url(os.path.join(site, "icon.png"), "image/png")}">')
    page = page.replace(f'<link rel="stylesheet" href="{style_name}">', f"<style>{style}</style>")
    page = page.replace(f'<script src="{script_name}" defer></script>\n', "")
    page = page.replace('src="banner.png"', f'src="{data_url(os.path.join(site, "banner.png"), "image/png")}"')
    page = page.replace("<body ", '<body data-one-file="1" ', 1)
    page = page.replace("</body>", carried + f"<script>{script}</script>\n<script>{program}</script>\n</body>")
    # The libraries' licences travel with the program inside the page.
    notices = []
    for folder, _, names in sorted(os.walk(os.path.join(site, "LICENSES"))):
        for name in sorted(names):
            path = os.path.join(folder, name)
            notices.append(f"==> {os.path.relpath(path, site)} <==\n"
                           + open(path, encoding="utf-8", errors="replace").read())
    page += "<!--\n" + "\n".join(notices).replace("--", "- -") + "\n-->\n"
    for left in (f'href="{style_name}"', f'src="{script_name}"', 'src="banner.png"', 'href="icon.png"'):
        assert left not in page, left
    open(out, "w", encoding="utf-8").write(page)


if __name__ == "__main__":
    main()
