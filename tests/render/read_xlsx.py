#!/usr/bin/python3
"""Prints what the render tests check of a workbook, as JSON: per worksheet its cells (value
and type), cached formula results, merged ranges, print setup and footer; the properties and
the images placed."""
import json
import sys

import zipfile

import openpyxl

path = sys.argv[1]
book = openpyxl.load_workbook(path)
cached = openpyxl.load_workbook(path, data_only=True)
out = {"title": book.properties.title, "creator": book.properties.creator, "sheets": []}
for ws in book.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = {"value": c.value, "type": c.data_type,
                                       "cached": cached[ws.title][c.coordinate].value}
    setup = ws.page_setup
    out["sheets"].append({
        "name": ws.title,
        "cells": cells,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "paper": int(setup.paperSize) if setup.paperSize else None,
        "orientation": setup.orientation,
        "fitToPage": bool(ws.sheet_properties.pageSetUpPr.fitToPage),
        "fitToWidth": setup.fitToWidth,
        "fitToHeight": setup.fitToHeight,
        "printTitleRows": ws.print_title_rows,
        "footer": ws.oddFooter.left.text,
        "footerRight": ws.oddFooter.right.text,
        "gridlines": ws.sheet_view.showGridLines,
        "tab": ws.sheet_properties.tabColor.rgb if ws.sheet_properties.tabColor else None,
    })
# openpyxl drops images without PIL: the package's media files tell what was placed.
out["media"] = sorted(n for n in zipfile.ZipFile(path).namelist() if n.startswith("xl/media/"))
json.dump(out, sys.stdout, ensure_ascii=False)
