"""Reads the content tables so that every row gets its pictures; falls back to the ids the game
ships with when a table is not there yet."""

import json
import os

FALLBACK = {
    "chara": list(range(1, 41)) + list(range(51, 61)) + list(range(71, 76)),
    "gomi": list(range(1, 16)),
    "item": list(range(1, 10)),
    "goods": list(range(1, 6)),
    "time": list(range(1, 6)),
}


def _cell(value):
    if isinstance(value, bool) or value is None or isinstance(value, (list, dict)):
        return None
    if isinstance(value, (int, float)):
        return "%.0f" % value
    return str(value)


def load_rows(csv_dir, kind):
    """Rows of "csv/game_<kind>.json" as lists of texts (skipped cells as the game skips them)."""
    path = os.path.join(csv_dir, "game_%s.json" % kind) if csv_dir else ""
    if not path or not os.path.exists(path):
        return None
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return None
    rows = []
    for element in data if isinstance(data, list) else []:
        members = element.values() if isinstance(element, dict) else element
        if not isinstance(members, (list, tuple)) and not isinstance(element, dict):
            continue
        row = [c for c in (_cell(v) for v in members) if c is not None]
        rows.append(row)
    return rows


def _int(text, default=0):
    try:
        return int(float(text))
    except (TypeError, ValueError):
        return default


class Content:
    """Ids and names per table; names help label pictures where a table gives them."""

    def __init__(self, csv_dir):
        self.rows = {}
        self.ids = {}
        self.names = {}
        self.from_table = {}
        for kind, fallback in FALLBACK.items():
            rows = load_rows(csv_dir, kind)
            ids = []
            names = {}
            if rows:
                for row in rows:
                    if not row:
                        continue
                    i = _int(row[0], -1)
                    if i >= 1 and i not in ids:
                        ids.append(i)
                        if kind == "time" and len(row) > 4:
                            names[i] = row[4]
                        elif len(row) > 1:
                            names[i] = row[1]
            self.from_table[kind] = bool(ids)
            if not ids:
                ids = list(fallback)
            self.rows[kind] = rows or []
            self.ids[kind] = ids
            self.names[kind] = names

    def time_row_count(self):
        """The pot screen splits the width by the number of time rows (all rows, as it counts)."""
        n = len(self.rows["time"]) if self.rows["time"] else len(self.ids["time"])
        return max(1, n)

    def time_minutes(self, time_id):
        for row in self.rows["time"]:
            if row and _int(row[0], -1) == time_id and len(row) > 2:
                return _int(row[2], 0)
        return {1: 10, 2: 30, 3: 60, 4: 180, 5: 480}.get(time_id, 15 * time_id)
