#!/usr/bin/env python3
"""Reads an exported HTML document from stdin with html5lib, which parses as the HTML standard says (and so as
browsers do: CR LF and a lone CR in the input stream become LF), and prints, as JSON, the title and the text of
the <pre> without the line-number spans. Exits with 3 when html5lib is not installed."""
import json
import sys

try:
    import html5lib
except ImportError:
    sys.stderr.write('html5lib is not installed (Debian: python3-html5lib)\n')
    sys.exit(3)


def text_of(element, parts):
    if element.get('class') == 'ln':
        parts.append(element.tail or '')
        return
    parts.append(element.text or '')
    for child in element:
        text_of(child, parts)
    parts.append(element.tail or '')


document = html5lib.parse(sys.stdin.buffer.read(), transport_encoding='utf-8', namespaceHTMLElements=False)
pre = document.find('.//pre')
parts = []
if pre is not None:
    parts.append(pre.text or '')
    for child in pre:
        text_of(child, parts)
title = document.find('.//title')
json.dump({'title': '' if title is None else title.text or '', 'text': ''.join(parts)}, sys.stdout)
