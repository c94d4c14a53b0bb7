#!/usr/bin/env python3
"""Reads an exported HTML document from stdin with Python's own HTML parser and prints, as JSON, what a
browser would take from it: the title, the text of the <pre> (without the line-number spans), the classes and
texts of the spans in it, and the line numbers."""
import json
import sys
from html.parser import HTMLParser


class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.title = ''
        self.text = []
        self.spans = []
        self.numbers = []
        self.pre_started = False

    def handle_starttag(self, tag, attrs):
        cls = dict(attrs).get('class', '')
        self.stack.append((tag, cls))
        if tag == 'span' and cls != 'ln' and self.in_pre():
            self.spans.append([cls, ''])
        if tag == 'pre':
            self.pre_started = True

    def handle_endtag(self, tag):
        while self.stack:
            open_tag, _ = self.stack.pop()
            if open_tag == tag:
                break

    def in_pre(self):
        return any(tag == 'pre' for tag, _ in self.stack)

    def handle_data(self, data):
        tags = [tag for tag, _ in self.stack]
        if tags and tags[-1] == 'title':
            self.title += data
            return
        if not self.in_pre():
            return
        if self.stack[-1] == ('span', 'ln'):
            self.numbers.append(data)
            return
        if self.pre_started:
            # As in every browser: one line break right after <pre> is not part of the text.
            self.pre_started = False
            if data.startswith('\n'):
                data = data[1:]
        self.text.append(data)
        if self.stack[-1][0] == 'span':
            self.spans[-1][1] += data


reader = Reader()
reader.feed(sys.stdin.buffer.read().decode('utf-8'))
reader.close()
json.dump({'title': reader.title, 'text': ''.join(reader.text), 'spans': reader.spans,
           'numbers': reader.numbers}, sys.stdout)
