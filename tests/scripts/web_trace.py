#!/usr/bin/env python3
"""Writes the trace that a page dump holds in <pre id="trace"> to OUT and
prints its data-status. Usage: web_trace.py DOM OUT"""
import html
import re
import sys

dom = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r'<pre id="trace" data-status="(\d+)">(.*?)</pre>', dom, re.S)
if not found:
    sys.exit("the page shows no trace")
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write(html.unescape(found.group(2)))
print(found.group(1))
