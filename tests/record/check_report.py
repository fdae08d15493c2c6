#!/usr/bin/env python3
"""The report page the real program writes from the fixture record: valid HTML to a strict parser,
nothing fetched from elsewhere, German, for paper too, and charts whose bars and points carry the
record's figures and are drawn to their scale. The browser's test checks its page with the same
checks (check_page) against the figures of the record the page kept.

Usage: check_report.py WUPPIKA_PROGRAM FIXTURE_RECORD
"""
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

import html5lib

SVG = "{http://www.w3.org/2000/svg}"


@dataclass
class Figures:
    """What a report must show: exercises per (day, operation), shares right at the first try in
    per cent, the facts most often wrong with their count and their labels, the median seconds per
    week, and texts the page holds."""
    per_day: dict
    right_at_first: dict
    most_wrong: list
    labels: list
    median_seconds: list
    texts: list = field(default_factory=list)


# Worked out by hand from the fixture's lines.
FIXTURE = Figures(
    per_day={
        ("2026-03-02", "+"): 1, ("2026-03-02", "-"): 1, ("2026-03-02", "*"): 3, ("2026-03-02", ":"): 1,
        ("2026-03-04", "+"): 1, ("2026-03-04", "-"): 1, ("2026-03-04", "*"): 2, ("2026-03-04", "andere"): 1,
        ("2026-03-10", "+"): 1, ("2026-03-10", "-"): 1, ("2026-03-10", "*"): 1, ("2026-03-10", ":"): 1,
    },
    right_at_first={
        ("2026-03-02", "+"): 100, ("2026-03-02", "-"): 100, ("2026-03-02", "*"): 0, ("2026-03-02", ":"): 100,
        ("2026-03-04", "+"): 100, ("2026-03-04", "-"): 0, ("2026-03-04", "*"): 0,
        ("2026-03-10", "+"): 100, ("2026-03-10", "-"): 100, ("2026-03-10", "*"): 100, ("2026-03-10", ":"): 0,
    },
    most_wrong=[("7*8=", 2), ("7<2=", 1), ("9:3=", 1), ("12-5=", 1), ("6*7=", 1)],
    labels=["7*8=56", "7<2=0", "9:3=3", "12-5=7", "6*7=42"],
    median_seconds=[("KW 10/2026", 5.0), ("KW 11/2026", 3.75)],
    # the date range; a problem with < shows as text
    texts=["Zeitraum: Mo 02.03.2026 bis Di 10.03.2026", "7<2="],
)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def near(a, b):
    return abs(a - b) < 0.02


def number(element, name):
    return float(element.get(name))


def chart(doc, kind):
    found = [s for s in doc.iter(SVG + "svg") if s.get("data-diagramm") == kind]
    check(len(found) == 1, f"one chart {kind}, found {len(found)}")
    return found[0] if found else None


def scale(svg):
    return number(svg, "data-achse"), number(svg, "data-flaeche"), number(svg, "data-basis")


def check_titles(svg, tag, kind):
    for e in svg.iter(SVG + tag):
        if e.get("data-wert") is not None:
            title = e.find(SVG + "title")
            check(title is not None and title.text, f"{kind}: a {tag} without its tooltip")


def marks(doc, kind, tag):
    """The chart of the kind (None when missing) and its bars or points that carry a figure."""
    svg = chart(doc, kind)
    if svg is None:
        return None, []
    check_titles(svg, tag, kind)
    return svg, [e for e in svg.iter(SVG + tag) if e.get("data-wert") is not None]


def per_day(bars):
    return {(r.get("data-tag"), r.get("data-rechenart")): int(r.get("data-wert")) for r in bars}


def check_day_counts(doc, expected):
    svg, bars = marks(doc, "tage", "rect")
    if svg is None:
        return
    top, length, base = scale(svg)
    drawn = per_day(bars)
    check(drawn == expected.per_day, f"exercises per day and operation: {drawn}")
    check(top >= max(sum(v for (d, _), v in drawn.items() if d == day) for day, _ in drawn), "the axis holds every day")
    # Each day's bars stand on the axis and on each other, each as tall as its figure.
    for day in {d for d, _ in drawn}:
        stack = sorted((r for r in bars if r.get("data-tag") == day), key=lambda r: -number(r, "y"))
        bottom = base
        for r in stack:
            check(near(number(r, "height"), int(r.get("data-wert")) / top * length), f"{day}: a bar's height")
            check(near(number(r, "y") + number(r, "height"), bottom), f"{day}: the bars stand on each other")
            bottom = number(r, "y")


def check_day_shares(doc, expected):
    svg, bars = marks(doc, "anteil", "rect")
    if svg is None:
        return
    top, length, base = scale(svg)
    check(top == 100, "shares run to 100 %")
    drawn = per_day(bars)
    check(drawn == expected.right_at_first, f"shares right at the first try: {drawn}")
    for r in bars:
        check(near(number(r, "height"), int(r.get("data-wert")) / top * length), "a share's height")
        check(near(number(r, "y") + number(r, "height"), base), "a share stands on the axis")


def check_most_wrong(doc, expected):
    if not expected.most_wrong:
        body = "".join(doc.find("body").itertext())
        check("Keine Aufgabe war falsch." in body and not [s for s in doc.iter(SVG + "svg")
                                                         if s.get("data-diagramm") == "fehler"],
              "without a wrong answer the page says so and draws no chart of them")
        return
    svg, bars = marks(doc, "fehler", "rect")
    if svg is None:
        return
    top, length, base = scale(svg)
    drawn = [(r.get("data-aufgabe"), int(r.get("data-wert"))) for r in bars]
    check(drawn == expected.most_wrong, f"the facts most often wrong, in order: {drawn}")
    for r in bars:
        check(near(number(r, "width"), int(r.get("data-wert")) / top * length), "a fact's bar length")
        check(near(number(r, "x"), base), "a fact's bar starts at the axis")
    ys = [number(r, "y") for r in bars]
    check(ys == sorted(ys), "the most wrong fact on top")
    labels = [t.text for t in svg.iter(SVG + "text") if t.get("class") == "aufgabe"]
    check(labels == expected.labels, f"the facts' labels: {labels}")


def check_answer_times(doc, expected):
    svg, points = marks(doc, "zeit", "circle")
    if svg is None:
        return
    top, length, base = scale(svg)
    drawn = [(c.get("data-woche"), float(c.get("data-wert"))) for c in points]
    check(drawn == expected.median_seconds, f"the median time per week: {drawn}")
    for c in points:
        check(near(number(c, "cy"), base - float(c.get("data-wert")) / top * length), "a week's point")
    xs = [number(c, "cx") for c in points]
    check(xs == sorted(xs), "the weeks in order")
    line = svg.find(SVG + "polyline")
    check(line is not None and len(line.get("points").split()) == len(points), "a line joins the weeks")


def check_self_contained(doc, text):
    for e in doc.iter():
        if not isinstance(e.tag, str):
            continue
        name = e.tag.split("}")[-1]
        check(name not in ("script", "link", "img", "iframe", "object", "embed", "image"), f"an element <{name}>")
        for attribute in ("src", "href", "{http://www.w3.org/1999/xlink}href"):
            check(e.get(attribute) is None, f"<{name}> refers elsewhere with {attribute}")
    style = "".join(s.text or "" for s in doc.iter("style"))
    for outside in ("url(", "@import", "@font-face", "http"):
        check(outside not in style, f"the style fetches something: {outside}")
    check("@media print" in style, "a style for paper")
    check("http" not in text.replace("http://www.w3.org/2000/svg", ""), "an address in the page")


def check_page(text, expected, record_name):
    """The faults of the page's text against the figures it must show (None: a record without
    exercises); none for a right page."""
    failures.clear()
    # A strict parser refuses the page at its first fault.
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        doc = parser.parse(text)
    except html5lib.html5parser.ParseError as fault:
        return [f"not valid HTML: {fault}"]
    html = doc if doc.tag == "html" else doc.find("html")
    check(html is not None and html.get("lang") == "de", "a German page")
    check(any(m.get("charset", "").lower() == "utf-8" for m in doc.iter("meta")), "the page says it is UTF-8")
    body = "".join(doc.find("body").itertext())
    check(record_name in body, "the record's file is named")
    for wanted in expected.texts if expected else []:
        check(wanted in body, f"the page says {wanted!r}")
    check_self_contained(doc, text)
    if expected is None:
        check("Noch keine Aufgaben" in body and next(doc.iter(SVG + "svg"), None) is None,
              "a record without exercises says so and draws no chart")
        return list(failures)
    check_day_counts(doc, expected)
    check_day_shares(doc, expected)
    check_most_wrong(doc, expected)
    check_answer_times(doc, expected)
    return list(failures)


def main():
    program, fixture = sys.argv[1], str(Path(sys.argv[2]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        page = Path(folder) / "bericht.html"
        run = subprocess.run([program, "--verlauf", fixture, "--bericht", str(page)], capture_output=True, text=True)
        if run.returncode != 0 or run.stdout or run.stderr:
            print(f"the program ended with {run.returncode}: {run.stdout} {run.stderr}")
            return 1
        text = page.read_text(encoding="utf-8")
    faults = check_page(text, FIXTURE, fixture)
    for f in faults:
        print("report page:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
