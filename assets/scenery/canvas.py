"""A 1600 x 900 picture in SVG Tiny, with the few primitives that the scenery is drawn from."""
import random
from contextlib import contextmanager

WIDTH, HEIGHT = 1600, 900


def mix(a, b, share):
    """The colour `share` of the way from `a` to `b`."""
    channels = [(int(a[i:i + 2], 16), int(b[i:i + 2], 16)) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * share):02x}" for x, y in channels)


def darker(colour, share=0.25):
    return mix(colour, "#1a0e0c", share)


def lighter(colour, share=0.25):
    return mix(colour, "#fff6e0", share)


def path(*items):
    """Path data from commands and numbers."""
    return " ".join(item if isinstance(item, str) else f"{item:.1f}" for item in items)


class Canvas:
    def __init__(self, seed):
        self.dice = random.Random(seed)
        self.gradients, self.body = [], []

    def between(self, low, high):
        return low + (high - low) * self.dice.random()

    def pick(self, items):
        return items[int(self.dice.random() * len(items))]

    def _gradient(self, kind, geometry, stops):
        name = f"g{len(self.gradients)}"
        rows = ""
        for i, stop in enumerate(stops):
            colour, opacity = stop if isinstance(stop, tuple) else (stop, 1)
            rows += f'<stop offset="{i / (len(stops) - 1):.2f}" stop-color="{colour}" stop-opacity="{opacity:.3f}"/>'
        self.gradients.append(f'<{kind} id="{name}" gradientUnits="userSpaceOnUse" {geometry}>{rows}</{kind}>')
        return f"url(#{name})"

    def downward(self, top, bottom, *stops):
        """A paint of evenly spaced stops, each a colour or (colour, opacity)."""
        return self._gradient("linearGradient", f'x1="0" y1="{top:.1f}" x2="0" y2="{bottom:.1f}"', stops)

    def across(self, left, right, *stops):
        return self._gradient("linearGradient", f'x1="{left:.1f}" y1="0" x2="{right:.1f}" y2="0"', stops)

    def outward(self, x, y, radius, *stops):
        return self._gradient("radialGradient", f'cx="{x:.1f}" cy="{y:.1f}" r="{radius:.1f}"', stops)

    def fill(self, data, paint, opacity=1):
        self.body.append(f'<path d="{data} Z" fill="{paint}" fill-opacity="{opacity:.2f}" fill-rule="evenodd"/>')

    def stroke(self, data, paint, width=1, opacity=1):
        self.body.append(f'<path d="{data}" fill="none" stroke="{paint}" stroke-width="{width:.1f}" '
                         f'stroke-opacity="{opacity:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')

    def line(self, x0, y0, x1, y1, paint, width=1, opacity=1):
        self.stroke(path("M", x0, y0, "L", x1, y1), paint, width, opacity)

    def rect(self, x, y, width, height, paint, opacity=1):
        self.fill(path("M", x, y, "h", width, "v", height, "h", -width), paint, opacity)

    def frame(self, x, y, width, height, paint, thickness=2, opacity=1):
        self.stroke(path("M", x, y, "h", width, "v", height, "h", -width, "Z"), paint, thickness, opacity)

    def oval(self, x, y, rx, ry, paint, opacity=1):
        self.body.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{paint}" '
                         f'fill-opacity="{opacity:.2f}"/>')

    def dot(self, x, y, radius, paint, opacity=1):
        self.oval(x, y, radius, radius, paint, opacity)

    def ring(self, x, y, radius, paint, width):
        self.body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{radius:.1f}" fill="none" stroke="{paint}" '
                         f'stroke-width="{width}"/>')

    def glow(self, x, y, radius, colour, strength=0.5):
        self.dot(x, y, radius, self.outward(x, y, radius, (colour, strength), (colour, strength * 0.3), (colour, 0)))

    @contextmanager
    def at(self, x, y, scale=1, flip=False, turn=0):
        """Draws with the origin at (x, y)."""
        self.body.append(f'<g transform="translate({x:.1f} {y:.1f}) scale({-scale if flip else scale:.3f} {scale:.3f}) '
                         f'rotate({turn:.1f})">')
        yield
        self.body.append("</g>")

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{WIDTH}" '
                f'height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}"><defs>{"".join(self.gradients)}</defs>'
                f'{"".join(self.body)}</svg>')
