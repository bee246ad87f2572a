#!/usr/bin/env python3
"""Writes initwplays.bak, the sample plays offered on a first start.

Usage: make_samples.py [--qvb FOLDER]
The backup goes next to this script; with --qvb each play is also written as
an exchange file into FOLDER, so that quorvane-cli can dump and render it.

A play is written as a coach tells it: where everybody starts, then per
sequence who swims, passes, dribbles, screens or shoots. Places are given in
metres on the court (see Court); the script keeps track of where each player
and the ball are, so that every line of a sequence ends where its player or
the ball stands in the next one, and every player keeps his symbol, number
and tag from the first sequence to the last, which is what the animation
follows.

Sketch coordinates: the sketch is 289 x 361. Players are given by their
centre; a player's cell is 22 x 22 with its top-left corner stored.
"""

import argparse
import math
import os

LEVELS = {"Court": 0, "line": 6000, "Ball": 5000, "symbol": 4000}
# Every line is straight, one row of its end form.
LINE_CODES = {"ploop", "ppass", "pdribbel", "pscreen", "pshot"}
SYMBOLS = {"o": "Circle", "d": "Triangle"}  # "o4": attacker 4, "d4": defender 4

RTF_HEAD = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
            "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 ")
BULLET_START = "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
BULLET_NEXT = "{\\pntext\\f1\\'B7\\tab}"


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 127:
            out.append("\\'%02x" % ch.encode("cp1252")[0])
        else:
            out.append(ch)
    return "".join(out)


def inline(text):
    """*word* is bold."""
    parts = text.split("*")
    out = []
    for i, part in enumerate(parts):
        if i % 2:
            out.append("\\b " + rtf_escape(part) + "\\b0 ")
        else:
            out.append(rtf_escape(part))
    return "".join(out)


def rich_text(paragraphs, bullets=(), after=()):
    """Paragraphs, then an optional bulleted list, then closing paragraphs,
    laid out as the rich edit control writes them."""
    lines = [inline(text) + "\\par" for text in paragraphs]
    for i, text in enumerate(bullets):
        lines.append((BULLET_START if i == 0 else BULLET_NEXT) + inline(text) + "\\par")
    for i, text in enumerate(after):
        lines.append(("\\pard " if i == 0 and bullets else "") + inline(text) + "\\par")
    body = "\r\n".join(lines)
    return RTF_HEAD + body + "\r\n}\r\n"


# --- courts and places ------------------------------------------------------------

class Court:
    """A pool drawing with the goal at the top. A place is (across, out) in
    metres: across from the middle of the goal (positive to the right, as an
    attacker facing the goal sees it), out from the top goal line."""

    def __init__(self, graphicnr, goal_centre, pixels_per_metre, water):
        self.graphicnr = graphicnr
        self.goal_centre = goal_centre
        self.scale = pixels_per_metre
        self.water = water  # left, top, right, bottom in pixels

    def pixel(self, place):
        across, out = place
        return (self.goal_centre[0] + across * self.scale[0], self.goal_centre[1] + out * self.scale[1])

    def in_water(self, point, margin=0):
        x, y = point
        left, top, right, bottom = self.water
        assert left + margin <= x <= right - margin and top + margin <= y <= bottom - margin, (x, y)


# Colour half pool (3): goal line, 2 m and 5 m lines, half-way line at 15.8 m.
HALF_POOL = Court(3, (144, 78), (12, 12), (23, 66, 265, 306))
# Colour whole pool (5): 20 x 30 m, our own goal at the bottom (out 30).
WHOLE_POOL = Court(5, (144.5, 26), (10.35, 10.27), (41, 15, 248, 346))

# Shots end in the net, just behind the goal line; the goal is 3 m wide.
LEFT_CORNER, RIGHT_CORNER = (-1.0, -0.4), (1.0, -0.4)
# Half pool: the goalkeeper in his goal.
KEEPER = (0, 0.7)
# Half pool attack around the goal, as attackers name the places. They are
# drawn a little wider than they are swum, so that players and lines do not
# cover each other.
RIGHT_WING, RIGHT_FLAT, POINT = (7.5, 3.5), (5.5, 7.5), (0, 10)
LEFT_FLAT, LEFT_WING, CENTRE = (-5.5, 7.5), (-7.5, 3.5), (0.3, 4.2)
# Behind the centre forward, between him and the goal.
BEHIND_CENTRE = (-0.9, 2.5)


def toward(place, target, metres):
    """The place metres from place on the way to target."""
    dx, dy = target[0] - place[0], target[1] - place[1]
    length = math.hypot(dx, dy)
    return (place[0] + dx * metres / length, place[1] + dy * metres / length)


def goal_side(place, metres=1.8):
    """Where a defender guards a man: between him and the goal."""
    return toward(place, (0, 0), metres)


def ball_beside(holder, left=False, down=False):
    """Where a player holds the ball, in pixels: up (or down) and to his
    right (or left)."""
    x, y = holder
    return (x - 13 if left else x + 13, y + 10 if down else y - 10)


def distance_to_segment(point, start, end):
    (px, py), (ax, ay), (bx, by) = point, start, end
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def shorten(point, towards, gap):
    dx, dy = towards[0] - point[0], towards[1] - point[1]
    length = math.hypot(dx, dy)
    if length <= gap * 2 or gap == 0:
        return point
    return [point[0] + dx * gap / length, point[1] + dy * gap / length]


# --- sequences and plays ----------------------------------------------------------

class Ball:
    """Held by a player or lying at a place."""

    def __init__(self, holder=None, place=None):
        self.holder, self.place = holder, place


class Sketch:
    """One sequence. It starts with everybody where the previous sequence
    left them; each move is drawn as a line from there to where the player
    or the ball stands at the start of the next sequence."""

    def __init__(self, play, text):
        self.play = play
        self.text = text
        self.start = dict(play.places)
        self.ball_start = play.ball
        self.moves = []  # (code, who or "ball", target or None)

    # Moves of players.
    def swim(self, who, place):
        """who swims to place. Lines are straight, as the animation glides
        everybody straight from one sequence to the next: a way round needs
        a sequence of its own."""
        self.no_ball(who)
        self.moves.append(("loop", who, None))
        self.play.places[who] = place

    def screen(self, who, place):
        """who swims into the way of a defender and holds his spot there."""
        self.no_ball(who)
        self.moves.append(("screen", who, None))
        self.play.places[who] = place

    def no_ball(self, who):
        """A player with the ball dribbles; he swims freely once he has
        passed it (and a receiver swims to where the pass meets him)."""
        assert not (self.play.ball is self.ball_start and self.ball_start.holder == who), \
            who + " holds the ball: dribble or pass first"

    def shift(self, who, place):
        """A small step, shown by the animation only (the goalkeeper moving
        with the ball, a defender turning)."""
        self.play.places[who] = place

    def dribble(self, place):
        """The player with the ball swims with it to place."""
        who = self.play.ball.holder
        assert who and self.play.ball is self.ball_start, "the ball moves once per sequence"
        self.moves.append(("dribbel", "ball", None))
        self.play.places[who] = place

    # Moves of the ball.
    def pass_(self, receiver):
        """The ball goes to receiver, where he will be at the start of the
        next sequence: a pass in front of a swimmer leads him."""
        assert self.play.ball.holder != receiver
        self.moves.append(("pass", "ball", receiver))
        self.play.ball = Ball(receiver)

    def shot(self, target):
        """A shot into the net at target (a place), or into the hands of
        the player target who blocks or saves it."""
        self.moves.append(("shot", "ball", target))
        if isinstance(target, str):
            self.play.ball = Ball(target)
        else:
            self.play.ball = Ball(place=target)

    def loose(self, place):
        """The ball is knocked away and lies at place."""
        self.moves.append(("pass", "ball", place))
        self.play.ball = Ball(place=place)

    def pick_up(self, who):
        """who takes the ball that lies in front of him or in the net."""
        self.play.ball = Ball(who)

    # Drawing.
    def ball_aim(self, end):
        """Where the ball goes in this sequence (pixels) and the player it
        goes to, or (None, None)."""
        court = self.play.court
        for code, who, target in self.moves:
            if who != "ball":
                continue
            if code == "dribbel":
                return court.pixel(end[self.ball_start.holder]), None
            if isinstance(target, str):
                return court.pixel(end[target]), target
            return court.pixel(target), None
        return None, None

    def ball_pixel(self, end):
        """Where the ball is at the start of the sequence. A player holds it
        beside him, up or down, left or right: up and on the side it goes
        when its pass, shot or dribble runs clear of the players from there,
        else where it runs clearest. A player who keeps the ball holds it up
        and to his right (Play.record then moves it to where he will pass
        from)."""
        court = self.play.court
        ball = self.ball_start
        if not ball.holder:
            return court.pixel(ball.place)
        holder = court.pixel(self.start[ball.holder])
        aim, receiver = self.ball_aim(end)
        if aim is None:
            return ball_beside(holder)
        others = [court.pixel(place) for who, place in self.start.items() if who not in (ball.holder, receiver)]

        def clearance(spot):
            return min([distance_to_segment(holder, spot, aim)]
                       + [distance_to_segment(p, spot, aim) for p in others])

        towards_left = aim[0] < holder[0] - 4
        spots = [ball_beside(holder, towards_left), ball_beside(holder, not towards_left),
                 ball_beside(holder, towards_left, down=True), ball_beside(holder, not towards_left, down=True)]
        # Clear enough: the line misses the other symbols' bodies.
        best = max(clearance(spot) for spot in spots)
        return next(spot for spot in spots if clearance(spot) >= min(best, 11))

    def parts(self, end, ball_from, next_ball, tag):
        """The parts of the sequence: the court, the players, the ball, the
        lines; end is where everybody stands in the next sequence; the ball
        is at ball_from, and at next_ball in the next sequence."""
        court = self.play.court
        out = [part("Court", court.graphicnr, 0, 0, 0, 0, tag("court"))]
        for who, place in self.start.items():
            x, y = court.pixel(place)
            court.in_water((x, y), margin=11)
            out.append(part(SYMBOLS[who[0]], int(who[1:]), round(x) - 11, round(y) - 11, 0, 100, tag(who)))
        court.in_water(ball_from, margin=3)
        out.append(part("Ball", 0, round(ball_from[0] - 10.5), round(ball_from[1] - 10.5), 0, 100, tag("ball")))

        assert sum(1 for move in self.moves if move[1] == "ball") <= 1, "the ball moves once per sequence"
        for code, who, target in self.moves:
            if code in ("loop", "screen"):
                out += line(court, code, court.pixel(self.start[who]), court.pixel(end[who]), tag(None), gap_end=0)
            elif code == "dribbel":
                out += line(court, code, ball_from, next_ball, tag(None), gap_start=4)
            elif isinstance(target, str):  # a pass or a shot to a player
                out += line(court, code, ball_from, court.pixel(end[target]), tag(None), gap_start=4)
            else:  # into the net or into the water
                out += line(court, code, ball_from, court.pixel(target), tag(None), gap_start=4,
                            gap_end=0 if code == "shot" else 8)
        return out


def part(kind, graphicnr, x1, y1, x2, y2, tag):
    if kind in ("Court", "Ball"):
        level = LEVELS[kind]
    elif kind in LINE_CODES:
        level = LEVELS["line"]
    else:
        level = LEVELS["symbol"]
    return dict(Graphicnr=graphicnr, type=kind, x1=x1, y1=y1, x2=x2, y2=y2,
                thickness=1 if kind in LINE_CODES else 0, tagnr=tag, level=level)


def line(court, code, start, end, tag, gap_start=12, gap_end=12):
    """A straight line, stored as the one row of its end form ("ploop"). Its
    ends are pulled in by the gaps, so that a line starts at a player's edge
    and its arrow stops short of the target's."""
    start, end = shorten(start, end, gap_start), shorten(end, start, gap_end)
    court.in_water(start)
    court.in_water(end)
    return [part("p" + code, 0, round(start[0]), round(start[1]), round(end[0]), round(end[1]), tag)]


class Play:
    def __init__(self, kind, category, name, court, intro, quality, agegroup, subcat1):
        # Keys become file names: nothing the program would drop or change.
        assert not set(category + name) & set("*|\\:<>/\"'`"), name
        self.kind, self.category, self.name, self.court = kind, category, name, court
        self.intro, self.quality, self.agegroup, self.subcat1 = intro, quality, agegroup, subcat1
        self.sequences = []
        self.places = {}
        self.ball = None

    def place(self, ball, **places):
        """Where everybody starts: o2=(across, out) for attacker 2, d2 for
        defender 2; ball names the player who has it, or is the place where
        it lies."""
        assert all(who[0] in SYMBOLS for who in places)
        self.places = dict(places)
        self.ball = Ball(ball) if isinstance(ball, str) else Ball(place=ball)

    def sequence(self, text):
        sketch = Sketch(self, text)
        self.sequences.append(sketch)
        return sketch

    def record(self):
        tags = {}

        def tag(key):
            """The same symbol keeps its tag in every sequence; each line
            gets a tag of its own."""
            if key is None:
                key = ("line", len(tags))
            return tags.setdefault(key, len(tags) + 1)

        players = len(self.places)
        lines = ["Intro    = ", self.intro, "Type     = " + self.kind, "Category = " + self.category,
                 "Playname = " + self.name, "Nr_seq   = %d" % len(self.sequences),
                 "Quality  = %d" % self.quality, "Nrplayers= %d" % players, "Nrballs  = 1",
                 "Agegroup = %d" % self.agegroup, "Hide     = 0", "Subcat1  = " + self.subcat1,
                 "Subcat2  = ", "Subcat3  = ", "Createdby= Quorvane", "Credate  = ", "Moddate  = ",
                 "Drilltime= ", "Extra1   = "]
        ends = [later.start for later in self.sequences[1:]] + [self.places]
        balls = [sketch.ball_pixel(end) for sketch, end in zip(self.sequences, ends)] + [None]
        # A player who keeps the ball for a while already holds it where he
        # will pass it from, so that it does not jump from hand to hand.
        for i in reversed(range(len(self.sequences) - 1)):
            sketch, later = self.sequences[i], self.sequences[i + 1]
            holder = sketch.ball_start.holder
            if holder and sketch.ball_aim(ends[i])[0] is None and later.ball_start.holder == holder:
                there = self.court.pixel(later.start[holder])
                here = self.court.pixel(sketch.start[holder])
                balls[i] = (here[0] + balls[i + 1][0] - there[0], here[1] + balls[i + 1][1] - there[1])
        for i, sketch in enumerate(self.sequences):
            parts = sketch.parts(ends[i], balls[i], balls[i + 1], tag)
            lines += ["Animation= No", "Text     = "]
            lines += sketch.text.split("\r\n")[:-1]
            lines += ["Focus    = ", "Nr_parts = %d" % len(parts), "Extra2   = "]
            for p in parts:
                lines += ["Graphicnr= %d" % p["Graphicnr"], "type     = " + p["type"],
                          "x1       = %d" % p["x1"], "y1       = %d" % p["y1"],
                          "x2       = %d" % p["x2"], "y2       = %d" % p["y2"],
                          "thickness = %d" % p["thickness"], "rotation  = 0",
                          "arrow    = 0", "color    = 0", "color2   = -1", "playtext = ",
                          "fontname = ", "tagnr    = %d" % p["tagnr"], "level    = %d" % p["level"],
                          "transpar = 0", "extra3   = ", "extra4   = "]
        return lines


# --- the plays ------------------------------------------------------------------
# Caps: 1 is the goalkeeper. In the half pool attack, 2 is the right wing,
# 3 the right flat, 4 the point, 5 the left flat, 6 the left wing and 7 the
# centre forward; each defender carries the cap of the man he guards.

STANDARD_ATTACK = dict(o2=RIGHT_WING, o3=RIGHT_FLAT, o4=POINT, o5=LEFT_FLAT, o6=LEFT_WING, o7=CENTRE)


def guards(attack, metres=1.8):
    """Man to man: defender n goal side of attacker n, and the goalkeeper."""
    defence = {"d" + who[1:]: goal_side(place, metres) for who, place in attack.items()}
    if "o7" in attack and attack["o7"] == CENTRE:
        defence["d7"] = BEHIND_CENTRE
    defence["d1"] = KEEPER
    return defence


# Attack ---------------------------------------------------------------------------

def centre_forward_entry():
    play = Play("Play", "Attack", "Centre forward entry", HALF_POOL,
                "Get the ball to the centre forward at 2 metres, on the hand away from his defender.",
                4, 14, "Centre forward")
    play.place("o4", **STANDARD_ATTACK, **guards(STANDARD_ATTACK))

    s = play.sequence(rich_text(
        ["*Set-up.* The *centre forward* 7 takes his spot 2 to 3 metres in front of the goal with his "
         "defender behind him. The *point* 4 has the ball and moves it to the *right flat* 3.",
         "The defender of 7 tries to come round to the ball side."],
        ["7 keeps his back to the goal and sits on his defender",
         "the perimeter keeps 5 to 6 metres apart, so that one defender cannot guard two"]))
    s.pass_("o3")
    s.shift("d3", toward(RIGHT_FLAT, (0, 0), 1.4))
    s.shift("d4", (1.4, 8.6))
    s.swim("d7", (1.6, 3.0))
    s.shift("d1", (0.5, 0.7))

    s = play.sequence(rich_text(
        ["7 *seals* his defender: he keeps him on his back, on the side of the ball, and shows his "
         "free hand on the other side as the target.",
         "3 gives the *wet pass*: into the water, half a metre beside that hand, away from the "
         "defender."],
        ["a wet pass, never a lob the defender can reach", "3 passes at once, before the defence drops back"]))
    s.shift("o7", (-0.2, 4.4))
    s.pass_("o7")
    s.swim("d5", (-3.0, 6.0))

    s = play.sequence(rich_text(
        ["7 has the ball. Before the *left flat defender* arrives to help, he turns away from his "
         "defender and shoots: a *sweep shot* into the corner away from the goalkeeper.",
         "If his defender holds him or pulls him under, the referee excludes the defender."]))
    s.shot(LEFT_CORNER)
    s.shift("d1", (0.4, 0.7))

    s = play.sequence(rich_text(
        ["*Goal.* Had the defender fouled, the team would now play 6 on 5 (see the power plays in "
         "*Special situations*).",
         "After the shot everybody turns and swims back at once: the other team counters."]))
    return play


def kick_out():
    play = Play("Play", "Attack", "Kick-out from the centre forward", HALF_POOL,
                "When a perimeter defender drops on the centre forward, his man is free for the shot.",
                4, 14, "Centre forward")
    play.place("o6", **STANDARD_ATTACK, **guards(STANDARD_ATTACK))
    play.places.update(o7=(0.4, 4.4), d7=(1.6, 2.8), d6=(-6.0, 2.0))

    s = play.sequence(rich_text(
        ["The *left wing* 6 has the ball. The *centre forward* 7 holds his defender on his back, on "
         "the side away from the ball, so 6 gives him the wet pass on the free side."]))
    s.pass_("o7")
    s.shift("d1", (-0.3, 0.7))

    s = play.sequence(rich_text(
        ["The *left flat defender* drops back onto 7 to stop his turn: two defenders on the centre "
         "forward.",
         "The *left flat* 5 moves into open water, both hands up, and calls for the ball."],
        ["the free man keeps his distance from the centre forward: a short pass is easy to block"]))
    s.swim("d5", (-0.9, 3.0))
    s.swim("o5", (-4.2, 8.8))

    s = play.sequence(rich_text(
        ["7 cannot turn, so he *kicks the ball out*: a dry pass back to 5, who is free.",
         "The left flat defender turns to go back to 5, but he is two strokes late."]))
    s.pass_("o5")
    s.swim("d5", (-3.6, 5.6))
    s.shift("d1", (-0.5, 0.7))

    s = play.sequence(rich_text(
        ["5 shoots *on the catch*, without holding the ball, into the far corner.",
         "The goalkeeper was set for a shot of the centre forward and has to move across."],
        ["catch and shoot in one movement", "high, on the far side of the goalkeeper"]))
    s.shot(RIGHT_CORNER)
    s.shift("d1", (-0.1, 0.7))

    s = play.sequence(rich_text(
        ["*Goal.* The kick-out works because the perimeter players stay wide: a defender who drops "
         "in leaves a shooter alone."]))
    return play


def screen_and_drive():
    play = Play("Play", "Attack", "Screen and drive", HALF_POOL,
                "The left flat screens the point's defender, and the point drives free to the goal.",
                3, 14, "Drives")
    play.place("o3", **STANDARD_ATTACK, **guards(STANDARD_ATTACK))

    s = play.sequence(rich_text(
        ["The *right flat* 3 has the ball. The *left flat* 5 swims across and sets a *screen* beside "
         "the defender of the *point* 4: he stops shoulder to shoulder with him, on the side where 4 "
         "will go. The defender of 5 follows him and stays on his goal side.",
         "The *centre forward* 7 clears the middle to the right and takes his defender with him."],
        ["the screener stops before contact, arms wide, and holds his spot",
         "no pushing: a screen that moves is an offensive foul"]))
    s.screen("o5", (-1.9, 8.4))
    s.swim("d5", (-1.5, 6.6))
    s.swim("o7", (3.4, 3.6))
    s.swim("d7", (2.4, 2.2))

    s = play.sequence(rich_text(
        ["4 swims past the screener's shoulder, so close that his defender runs into the screen "
         "and is left behind."],
        ["brush the screener's shoulder: a gap lets the defender through"]))
    s.swim("o4", (-3.6, 9.8))

    s = play.sequence(rich_text(
        ["Now 4 *drives* to the goal, a body length ahead of his defender. 3 passes into the water in "
         "front of him, where he arrives."],
        ["drive with the head up, to see the pass", "the pass leads the driver: he never waits for the ball"]))
    s.swim("o4", (-2.4, 3.2))
    s.pass_("o4")
    s.swim("d4", (0.4, 6.8))
    s.shift("d1", (0.2, 0.7))

    s = play.sequence(rich_text(
        ["4 shoots on the catch, at 3 metres, into the near corner before the goalkeeper can get "
         "across to him."]))
    s.shot(LEFT_CORNER)
    s.shift("d1", (-0.4, 0.8))

    s = play.sequence(rich_text(
        ["*Goal.* If the defender of the screener switches onto the driver, the screener is free: "
         "he rolls to the goal for the next pass."]))
    return play


# Defence ----------------------------------------------------------------------------
# We are the defenders (triangles); the attackers keep the caps of the attack.

def pressing(attack, ball):
    """Press: each defender tight on his man, on the side of the ball and
    the goal; the defender of the centre forward fronts him."""
    defence = {}
    for who, place in attack.items():
        between = (ball[0] / 2, ball[1] / 2)
        defence["d" + who[1:]] = toward(place, between, 1.8)
    if "o7" in attack:
        defence["d7"] = toward(attack["o7"], ball, 1.8)
    defence["d1"] = KEEPER
    return defence


def press_defence():
    play = Play("Play", "Defence", "Press defence", HALF_POOL,
                "Every defender takes his man, stays between him and the ball and takes the pass away.",
                4, 14, "Man to man")
    play.place("o4", **STANDARD_ATTACK, **pressing(STANDARD_ATTACK, POINT))

    s = play.sequence(rich_text(
        ["*Press:* every defender takes one attacker and stays *between him and the ball*, close "
         "enough to touch. The defender of the *centre forward* 7 fronts him, so that no pass "
         "reaches him; the goalkeeper covers the lob.",
         "The *left flat* 5 drives to the goal. His defender swims with him on the *inside*, on the "
         "ball side, and never lets him get in front."],
        ["eyes on your man *and* on the ball", "no free pass into the 2 metre area"]))
    s.swim("o5", (-3.4, 3.4))
    s.swim("d5", (-2.4, 4.8))

    s = play.sequence(rich_text(
        ["The *point* 4 tries the pass to the driver. The defender of 5 is in the lane and "
         "*steals the ball*."],
        ["play the ball, not the man: a foul gives the attack a free throw"]))
    s.pass_("d5")

    s = play.sequence(rich_text(
        ["*Turnover.* Now the defence is the attack: everybody turns at once and swims out on the "
         "inside of his man, towards the other goal. 5 swims away with the ball.",
         "The attackers are still facing the wrong goal: the first strokes make the counter attack."]))
    s.dribble((-3.0, 12.4))
    for who, place in [("d2", (5.6, 13.0)), ("d3", (3.0, 14.6)), ("d4", (0.6, 15.6)),
                       ("d6", (-6.6, 11.0)), ("d7", (2.6, 11.2))]:
        s.swim(who, place)
    for who, place in [("o4", (0.4, 9.4)), ("o3", (4.6, 9.0)), ("o6", (-6.8, 5.0)), ("o7", (0.8, 5.2)),
                       ("o5", (-3.6, 4.2)), ("o2", (7.0, 5.2))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["The defenders are a body length ahead of their men. The counter attack goes on as the "
         "plays in *Counter attack* show."]))
    return play


def drop_zone():
    play = Play("Play", "Defence", "Drop zone", HALF_POOL,
                "The point defender drops in front of the centre forward; the team dares the outside shot.",
                4, 15, "Zone")
    play.place("o3", **STANDARD_ATTACK, **pressing(STANDARD_ATTACK, RIGHT_FLAT))
    play.places.update(d7=BEHIND_CENTRE)

    s = play.sequence(rich_text(
        ["The ball is on the *right flat* 3 and the centre forward 7 is strong. The defender of the "
         "*point* 4 leaves his man and *drops* in front of 7, between him and the ball; the left flat "
         "defender sags into the middle.",
         "7 now has a defender behind him and one in front: no pass gets in."],
        ["drop when the ball is on the side, not at the point", "the dropping defender keeps one eye on 4"]))
    s.swim("d4", (1.4, 5.6))
    s.swim("d5", (-2.6, 6.0))

    s = play.sequence(rich_text(
        ["3 cannot pass in and passes back out to the free *point* 4, who moves left to have a free "
         "line to the goal.",
         "The defender of 4 comes half way out with one arm up. He does not leave 7 completely: "
         "he makes the shot hard, the goalkeeper takes the rest."]))
    s.swim("o4", (-2.4, 9.4))
    s.pass_("o4")
    s.swim("d4", (0.4, 7.2))
    s.shift("d1", (0, 0.8))

    s = play.sequence(rich_text(
        ["4 shoots from 8 metres. The raised arm takes away the near side, so the shot goes where "
         "the goalkeeper waits: *a save*."],
        ["block with one arm straight up, the other hand stays in the water",
         "the goalkeeper sets himself for the shot of the free man"]))
    s.shot("d1")

    s = play.sequence(rich_text(
        ["The goalkeeper has the ball. The defenders turn and swim out; the *right wing defender* has "
         "the shortest way and gets the first pass."]))
    s.pass_("d2")
    for who, place in [("d2", (5.6, 12.5)), ("d3", (3.0, 13.0)), ("d4", (-0.4, 12.0)),
                       ("d5", (-3.6, 12.5)), ("d6", (-6.2, 11.0))]:
        s.swim(who, place)
    for who, place in [("o2", (7.4, 6.0)), ("o3", (4.8, 9.6)), ("o4", (0.6, 10.6)), ("o5", (-4.8, 9.0))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["The defence has won the ball without a foul. The wing defender swims out with it: counter "
         "attack."]))
    return play


# 6 on 5 in a 4-2: posts 2 and 3, flats 4 and 7, points 5 and 6.
POWER_PLAY = dict(o2=(2.9, 3.3), o3=(-2.9, 3.3), o4=(7.5, 4.8), o5=(3.0, 8.4), o6=(-3.0, 8.4),
                  o7=(-7.5, 4.8))
MAN_DOWN = dict(d2=(1.6, 2.3), d3=(-1.6, 2.3), d4=(5.4, 4.6), d5=(0.2, 6.0), d6=(-5.4, 4.6), d1=KEEPER)


def man_down():
    play = Play("Play", "Defence", "Man down against the 4-2", HALF_POOL,
                "Five against six: block the near side, the goalkeeper takes the far side, nobody fouls.",
                4, 15, "Man down")
    play.place("o4", **POWER_PLAY, **MAN_DOWN)
    play.places.update(d1=(0.6, 0.7))

    s = play.sequence(rich_text(
        ["One of our players is excluded for 20 seconds. The attack stands in a *4-2*: two *posts* "
         "at 2 metres, two *flats* wide and two *points* at the top.",
         "The two post defenders stay *in front of the posts*; the other three close the shooting "
         "lanes with one arm up. The *right flat* 4 passes to the *right point* 5."],
        ["nobody leaves the posts: a pass to a free post is a goal",
         "block the near side, the goalkeeper takes the far side", "no fouls: every foul gives the attack time"]))
    s.pass_("o5")
    s.swim("d5", (1.8, 6.4))
    s.swim("d4", (4.6, 3.6))
    s.shift("d1", (0.3, 0.7))

    s = play.sequence(rich_text(
        ["5 passes across to the *left point* 6. The middle defender slides with the ball and the "
         "left defender steps out to 6 with his arm up."]))
    s.pass_("o6")
    s.swim("d5", (-0.2, 5.8))
    s.swim("d6", (-3.4, 6.0))
    s.shift("d1", (-0.3, 0.7))

    s = play.sequence(rich_text(
        ["6 shoots at once. The raised arm of the left defender is in the way: *blocked*.",
         "A blocked shot is our ball when we are first to it."]))
    s.shot("d6")

    s = play.sequence(rich_text(
        ["The left defender has the ball and passes it out at once to the *right defender*, who swims "
         "out on the far side. The excluded player comes back into the game."],
        ["after a stop, the first pass goes forward, before the attack can press"]))
    s.pass_("d4")
    s.swim("d4", (6.0, 11.0))
    s.swim("d5", (1.0, 10.5))
    s.shift("o4", (7.0, 7.0))
    s.shift("o5", (3.4, 9.2))

    s = play.sequence(rich_text(
        ["The 20 seconds are over without a goal: the team is complete again and on the counter."]))
    return play


# Counter attack -------------------------------------------------------------------
# Whole pool: we are the circles and attack the goal at the top; our own goal
# is at the bottom (30 m out).

def keeper_long_pass():
    play = Play("Play", "Counter attack", "Long pass from the goalkeeper", WHOLE_POOL,
                "After a save the goalkeeper finds the first swimmer with one long pass.",
                3, 12, "Fast break")
    play.place("o1", o1=(0, 29.1), o2=(5.2, 27.3), o3=(4.0, 24.5), o4=(1.5, 19.0), o5=(-4.0, 24.5),
               o6=(-5.2, 27.3), o7=(-1.0, 27.2),
               d1=(0, 0.9), d2=(6.5, 26.0), d3=(5.4, 22.6), d4=(-0.6, 21.0), d5=(-5.4, 22.6),
               d6=(-6.5, 26.0), d7=(0.8, 25.4))

    s = play.sequence(rich_text(
        ["Our goalkeeper *1* has saved and holds the ball. The *point* 4 left as the shot went up: "
         "he is already swimming.",
         "Everybody turns and *sprints* past his man on the inside: the first metres decide the "
         "counter."],
        ["turn on the inside of your man, never behind him", "the goalkeeper looks up before anything else"]))
    for who, place in [("o4", (1.4, 12.5)), ("o2", (6.6, 20.5)), ("o3", (3.6, 18.5)), ("o5", (-3.6, 18.5)),
                       ("o6", (-6.6, 21.0)), ("o7", (-2.4, 22.5))]:
        s.swim(who, place)
    for who, place in [("d4", (-1.4, 16.0)), ("d3", (5.0, 19.5)), ("d5", (-4.8, 20.0)), ("d7", (2.8, 22.0)),
                       ("d2", (7.0, 23.5)), ("d6", (-7.2, 23.5))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["*1* throws the long pass to 4, *in front of him*, so that he takes it without stopping.",
         "The others keep swimming in their lanes: wide on both sides, one in the middle."],
        ["a flat, long pass into the water ahead of the swimmer", "no pass when a defender is in the lane"]))
    s.pass_("o4")
    for who, place in [("o4", (1.0, 9.6)), ("o2", (6.6, 13.0)), ("o3", (3.4, 12.5)), ("o5", (-3.6, 12.5)),
                       ("o6", (-6.6, 15.0)), ("o7", (-1.6, 17.5))]:
        s.swim(who, place)
    for who, place in [("d4", (-0.4, 12.6)), ("d3", (4.6, 15.5)), ("d5", (-4.6, 15.5)), ("d7", (2.2, 18.0)),
                       ("d2", (7.0, 18.0)), ("d6", (-7.0, 18.5))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["4 takes the ball and swims with it to the goal, *head up*, his body between the ball and "
         "the defender behind him. The goalkeeper comes out to meet him."]))
    s.dribble((0.3, 4.6))
    s.shift("d1", (0.2, 1.4))
    s.shift("d4", (1.0, 7.6))
    for who, place in [("o2", (6.6, 9.0)), ("o3", (3.0, 9.0)), ("o5", (-3.6, 8.8)), ("o6", (-6.6, 11.0))]:
        s.swim(who, place)

    s = play.sequence(rich_text(
        ["At 4 metres 4 shoots *before the defender is back*: a quick shot from the swim, to the side "
         "the goalkeeper leaves open."]))
    s.shot(RIGHT_CORNER)
    s.shift("d1", (-0.4, 1.0))

    s = play.sequence(rich_text(
        ["*Goal.* Eight seconds from the save to the goal. Now everybody swims back: the other team "
         "restarts at the half-way line."]))
    return play


def swim_out_after_steal():
    play = Play("Play", "Counter attack", "Swim-out after a steal", WHOLE_POOL,
                "A steal in front of our goal: turn, take the inside water and swim away from the defence.",
                4, 14, "Turnover")
    play.place("d4", o1=(0, 29.1), o2=(5.4, 25.8), o3=(3.6, 21.4), o4=(0.2, 21.4), o5=(-3.6, 21.4),
               o6=(-5.4, 25.8), o7=(-0.6, 26.8),
               d1=(0, 0.9), d2=(6.8, 26.6), d3=(5.4, 20.8), d4=(0, 19.6), d5=(-5.4, 20.8),
               d6=(-6.8, 26.6), d7=(0.8, 25.0))

    s = play.sequence(rich_text(
        ["The other team (triangles) attacks our goal. Their *point* passes to a flat, but "
         "our 3 has read the pass: he steps into the lane and *steals* it.",
         "We press: every one of us is between his man and the ball."],
        ["watch the passer's eyes and shoulders",
         "step in front of the receiver only when you are sure to win the ball"]))
    s.swim("o3", (4.4, 20.2))
    s.pass_("o3")

    s = play.sequence(rich_text(
        ["*Swim-out.* At the steal everybody turns and swims on the *inside* of his man, towards the "
         "other goal. 3 swims away with the ball; 2 and 6 on the wings are the first to get away.",
         "Their point turns fastest and is the only one who gets back."],
        ["turn towards the ball, not away from it", "the swimmer with the ball keeps his head up"]))
    s.dribble((3.6, 15.0))
    for who, place in [("o2", (6.8, 13.0)), ("o6", (-6.6, 13.0)), ("o4", (0.4, 16.8)), ("o5", (-3.4, 16.4)),
                       ("o7", (-0.8, 20.4))]:
        s.swim(who, place)
    s.swim("d4", (0.8, 13.6))
    for who, place in [("d3", (5.2, 18.0)), ("d5", (-5.0, 18.0)), ("d2", (7.6, 21.0)), ("d6", (-7.6, 21.0)),
                       ("d7", (1.0, 22.0))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["3 passes ahead to 2 on the right wing: now it is *2 on 1*, with 6 on the other wing against "
         "their point."]))
    s.pass_("o2")
    for who, place in [("o2", (5.2, 5.6)), ("o6", (-5.6, 6.0)), ("o3", (3.0, 11.0)), ("o4", (0.4, 12.0)),
                       ("o5", (-3.0, 12.4)), ("o7", (-0.6, 15.6))]:
        s.swim(who, place)
    s.swim("d4", (1.4, 7.2))
    for who, place in [("d3", (4.8, 14.0)), ("d5", (-4.6, 14.0)), ("d2", (7.2, 16.5)), ("d6", (-7.2, 16.5)),
                       ("d7", (1.0, 17.4))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["2 has the ball at 5 metres and their point has to come out to him. 2 passes across to 6, "
         "who swims in to 3 metres on the far side, free."],
        ["the pass crosses in front of the goal, over the defender's arm"]))
    s.pass_("o6")
    s.swim("o6", (-3.2, 3.4))
    s.swim("d4", (3.0, 4.6))
    s.shift("d1", (0.6, 0.9))

    s = play.sequence(rich_text(
        ["6 shoots on the catch into the *near corner*: the goalkeeper is still on the side of 2."]))
    s.shot(LEFT_CORNER)
    return play


def counter_four_on_three():
    play = Play("Play", "Counter attack", "Counter 4 on 3 with the trailer", WHOLE_POOL,
                "Four against three: fill the lanes, pull the defence in, find the trailer at 5 metres.",
                4, 14, "Fast break")
    play.place("o3", o1=(0, 29.1), o2=(-6.0, 11.5), o3=(0, 15.0), o4=(6.0, 11.5), o5=(1.6, 20.0),
               d1=(0, 0.9), d2=(-3.6, 8.6), d3=(0.4, 8.0), d4=(3.6, 8.6), d5=(2.4, 17.6))

    s = play.sequence(rich_text(
        ["Four of us against three defenders who swim back to their goal. 3 has the ball in the "
         "*middle lane*, 2 and 4 in the *wide lanes*, 5 is the *trailer* a few metres behind. The "
         "others are still at the other end.",
         "3 swims with the ball straight at the goal; the defenders fall back to 2 metres."],
        ["the wide lanes stay wide, by the lane ropes", "the trailer swims up the middle, behind the ball"]))
    s.dribble((0, 9.4))
    for who, place in [("o2", (-6.4, 5.0)), ("o4", (6.4, 5.0)), ("o5", (1.2, 13.6)),
                       ("d2", (-3.4, 3.4)), ("d3", (0.4, 3.0)), ("d4", (3.4, 3.4)), ("d5", (2.2, 11.8))]:
        s.swim(who, place)

    s = play.sequence(rich_text(
        ["3 passes to 4 on the right wing and drives on to the goal, taking his defender with him. "
         "The right defender has to go out to 4."]))
    s.pass_("o4")
    s.swim("o3", (-0.8, 4.0))
    s.swim("d4", (5.4, 2.4))
    s.swim("o5", (0.9, 7.2))
    s.swim("d5", (2.0, 9.8))

    s = play.sequence(rich_text(
        ["The three defenders are busy with 2, 3 and 4. The trailer 5 arrives at 5 metres, free, and "
         "4 passes back to him."],
        ["the trailer arrives late on purpose: when the defence has already chosen"]))
    s.pass_("o5")
    s.shift("d3", (-0.2, 2.8))
    s.shift("d5", (1.8, 9.0))

    s = play.sequence(rich_text(
        ["5 shoots on the catch, high, before a defender can lift an arm in front of him."]))
    s.shot(RIGHT_CORNER)
    s.shift("d1", (-0.5, 0.9))

    s = play.sequence(rich_text(
        ["*Goal.* Had the defence taken the trailer, the man left free would have been 3 at 2 metres "
         "or 2 on the far wing."]))
    return play


# Special situations ------------------------------------------------------------------

def power_play_four_two():
    play = Play("Play", "Special situations", "Power play 4-2", HALF_POOL,
                "Six against five: move the ball faster than the zone can shift and shoot from the flat.",
                4, 14, "Extra man")
    play.place("o4", **POWER_PLAY, **MAN_DOWN)
    play.places.update(d1=(0.6, 0.7))

    s = play.sequence(rich_text(
        ["*Set-up: the 4-2.* A defender is excluded for 20 seconds. Two players on the *posts* at "
         "2 metres, two *flats* wide at 4 to 5 metres, two *points* at the top. The defence has one "
         "player less and plays a zone."],
        ["*2* and *3*: right and left post, hands up for the ball", "*4* and *7*: right and left flat",
         "*5* and *6*: the two points, who move the ball"],
        ["The right flat 4 starts: he passes up to the right point 5."]))
    s.pass_("o5")
    s.swim("d5", (1.6, 6.2))
    s.shift("d1", (0.3, 0.7))

    s = play.sequence(rich_text(
        ["5 passes across to 6. The pass is quick and dry, to the hand away from the defender.",
         "The middle defender has to slide across; the zone shifts left."]))
    s.pass_("o6")
    s.swim("d5", (-1.4, 6.2))
    s.swim("d4", (4.4, 4.2))
    s.shift("d1", (-0.2, 0.7))

    s = play.sequence(rich_text(
        ["6 moves the ball on to the *left flat* 7 before the zone is set.",
         "The left defender comes out to 7, but he is one stroke late."]))
    s.pass_("o7")
    s.swim("d6", (-6.0, 3.4))
    s.shift("d1", (-0.3, 0.7))

    s = play.sequence(rich_text(
        ["7 shoots at once, *into the near corner*, before the goalkeeper has moved across and "
         "before the defender's arm is up.",
         "If the shot is blocked, the posts 2 and 3 go for the rebound."]))
    s.shot(LEFT_CORNER)

    s = play.sequence(rich_text(
        ["*Goal.* Three passes, one shot, no dribble: the ball is faster than any swimmer. When the "
         "zone is not beaten, the ball goes back to the points and round again."]))
    return play


def power_play_three_three():
    play = Play("Play", "Special situations", "Power play 3-3", HALF_POOL,
                "Six against five in two lines of three: draw the goalkeeper to one post, score at the other.",
                5, 15, "Extra man")
    play.place("o5", o2=(5.2, 3.0), o7=(0, 4.0), o3=(-5.2, 3.0), o4=(5.6, 7.8), o5=(0, 8.8),
               o6=(-5.6, 7.8),
               d2=(3.8, 2.2), d4=(-1.0, 2.6), d3=(-3.8, 2.2), d5=(2.4, 6.2), d6=(-2.4, 6.2), d1=KEEPER)

    s = play.sequence(rich_text(
        ["*Set-up: the 3-3.* Three players on the 2 metre line: the *right post* 2, the *middle* 7 "
         "and the *left post* 3; three at the top: 4, 5 and 6.",
         "The centre top player 5 passes to the right top player 4."],
        ["the low three sit on the 2 metre line, hands up",
         "the top three pass and fake, they do not hold the ball"]))
    s.pass_("o4")
    s.swim("d5", (3.8, 6.2))
    s.shift("d1", (0.4, 0.7))

    s = play.sequence(rich_text(
        ["4 passes down to the *right post* 2. The goalkeeper moves across to the right post and "
         "the left post defender sags towards the middle to help."]))
    s.pass_("o2")
    s.swim("d3", (-2.6, 3.4))
    s.shift("d1", (0.9, 0.7))

    s = play.sequence(rich_text(
        ["2 fakes a shot. The goalkeeper commits, and 2 throws the *cross pass*: a lob over the "
         "middle to the *left post* 3."],
        ["the cross pass goes high, over the arms in the middle"]))
    s.pass_("o3")
    s.swim("d3", (-3.8, 2.4))
    s.shift("d1", (0.6, 0.7))

    s = play.sequence(rich_text(
        ["3 shoots on the catch into the side the goalkeeper has just left."]))
    s.shot(LEFT_CORNER)
    s.shift("d1", (0.2, 0.7))

    s = play.sequence(rich_text(
        ["*Goal.* The cross pass works only when the goalkeeper has moved: the fake of 2 must be "
         "real."]))
    return play


def penalty():
    play = Play("Play", "Special situations", "Penalty", HALF_POOL,
                "The penalty from 5 metres and the fight for the rebound when the goalkeeper saves.",
                3, 12, "Penalty")
    play.place("o4", o4=(0, 5.3), o2=(3.6, 6.8), o3=(-3.6, 6.8), o5=(7.0, 6.4), o6=(-7.0, 6.4), o7=(1.0, 9.6),
               d2=(2.2, 5.9), d3=(-2.2, 5.9), d5=(5.6, 5.6), d6=(-5.6, 5.6), d7=(-0.8, 9.2), d1=KEEPER)

    s = play.sequence(rich_text(
        ["*Set-up.* The shooter 4 is on the 5 metre line, the goalkeeper on his goal line. Everybody "
         "else is outside the 5 metre area and 2 metres from the shooter; the defenders take the "
         "places on the inside.",
         "At the whistle 4 shoots *at once*, in one movement: no fake. The goalkeeper guesses the "
         "corner and saves. Everybody swims in for the rebound."],
        ["pick your corner before the whistle",
         "attackers: get inside water, between your defender and the goal"]))
    s.swim("d1", (-0.9, 0.9))
    s.shot("d1")
    for who, place in [("o2", (2.4, 3.2)), ("d2", (1.5, 2.4)), ("o3", (-2.6, 3.6)), ("d3", (-1.6, 2.6)),
                       ("o5", (5.4, 4.4)), ("d5", (4.4, 3.8)), ("o6", (-5.6, 4.4)), ("d6", (-4.4, 3.6))]:
        s.swim(who, place)

    s = play.sequence(rich_text(
        ["The goalkeeper pushes the ball out to the side. Who is first?",
         "2 has the inside water: he is closer to the ball than his defender."]))
    s.loose((3.0, 2.2))
    s.swim("o2", (3.2, 3.0))
    s.swim("d2", (2.0, 1.8))

    s = play.sequence(rich_text(
        ["2 takes the rebound and shoots at once, *into the near corner*, while the goalkeeper is "
         "still down on the other side."]))
    s.pick_up("o2")
    s.shot(RIGHT_CORNER)
    s.shift("d1", (-0.4, 0.8))

    s = play.sequence(rich_text(
        ["*Goal.* A penalty is not over with the save: the rebound belongs to the team that swims "
         "in first."]))
    return play


def sprint_off():
    play = Play("Play", "Special situations", "Sprint-off", WHOLE_POOL,
                "The start of every quarter: win the sprint, pass back, set up the attack.",
                3, 12, "Sprint")
    ours = dict(o1=(0, 29.1), o6=(-7.8, 28.8), o5=(-5.2, 28.8), o4=(-2.6, 28.8), o3=(2.6, 28.8),
                o2=(5.2, 28.8), o7=(7.8, 28.8))
    theirs = dict(d1=(0, 0.9), d6=(7.8, 1.2), d5=(5.2, 1.2), d4=(2.6, 1.2), d3=(-2.6, 1.2),
                  d2=(-5.2, 1.2), d7=(-7.8, 1.2))
    play.place((0, 15), **ours, **theirs)

    s = play.sequence(rich_text(
        ["*Line-up.* Both teams on their own goal line, a metre apart. Our fastest swimmer, the "
         "*sprinter* 4, is beside the goal.",
         "At the whistle the ball is dropped in the middle of the half-way line. 4 sprints straight "
         "for it; 3 and 5 follow him as the first to help. The others swim up towards the half-way "
         "line."],
        ["the sprinter breathes as little as he can", "the others do not pass the sprinter"]))
    s.swim("o4", (-0.4, 16.2))
    s.swim("o3", (2.4, 20.0))
    s.swim("o5", (-3.2, 20.4))
    for who, place in [("o2", (6.6, 22.0)), ("o6", (-6.6, 22.4)), ("o7", (4.0, 23.4))]:
        s.swim(who, place)
    s.swim("d4", (0.8, 13.2))
    for who, place in [("d3", (-1.6, 10.0)), ("d5", (4.0, 9.6)), ("d2", (-4.6, 8.6)), ("d6", (6.6, 7.6)),
                       ("d7", (-6.8, 6.4))]:
        s.swim(who, place)

    s = play.sequence(rich_text(
        ["4 is first to the ball, half a stroke ahead. He does not try to swim through the other "
         "team: he passes back to 3 and swims on.",
         "The other team turns back to defend their goal."]))
    s.pick_up("o4")
    s.pass_("o3")
    s.swim("o4", (-0.6, 8.0))
    s.swim("d4", (0.4, 6.4))
    for who, place in [("o3", (2.2, 18.4)), ("o5", (-4.6, 14.0)), ("o2", (6.4, 13.4)), ("o6", (-6.8, 14.4)),
                       ("o7", (3.8, 15.0))]:
        s.swim(who, place)
    for who, place in [("d3", (-2.4, 9.0)), ("d5", (4.2, 6.4)), ("d2", (-4.0, 6.2)), ("d6", (6.0, 4.2)),
                       ("d7", (-6.2, 4.2))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["3 swims up with the ball while the team takes its places: the *wings* 2 and 6, the *flats* "
         "5 and 7, the sprinter 4 stays in the middle as the *centre forward*."]))
    s.dribble((0.6, 10.4))
    for who, place in [("o4", (0.2, 4.4)), ("o5", (-4.6, 7.4)), ("o7", (4.6, 7.4)), ("o2", (7.0, 3.8)),
                       ("o6", (-7.0, 3.8))]:
        s.swim(who, place)
    for who, place in [("d4", (-1.0, 2.6)), ("d2", (-3.4, 5.8)), ("d5", (3.4, 5.8)), ("d7", (-5.6, 3.0)),
                       ("d6", (5.6, 3.0)), ("d3", (0.4, 8.6))]:
        s.shift(who, place)

    s = play.sequence(rich_text(
        ["The attack is set and the shot clock runs: play the attack as in the plays of *Attack*. "
         "Our goalkeeper has stayed in his goal all the time."]))
    return play


# Drills ----------------------------------------------------------------------------

def passing_triangle():
    play = Play("Drill", "Drills", "Passing triangle", HALF_POOL,
                "Pass and follow your pass: four players, one ball, three corners.",
                3, 10, "Passing")
    top, right, left = (0, 7.5), (6, 15), (-6, 15)
    # Where the next player waits, outside each corner.
    beside_top, beside_right, beside_left = (-1.6, 4.6), (8.4, 13), (-8.4, 13)
    play.place("o2", o2=top, o5=beside_top, o3=right, o4=left)

    s = play.sequence(rich_text(
        ["Four players, one ball: a triangle of *8 to 10 metres* a side, two players at the top. *2* "
         "passes to *3* and follows his pass to the outside of the right corner; *5* moves up."],
        ["pass with one hand, dry", "the receiver calls and shows a high hand",
         "*follow your pass*, outside the triangle"]))
    s.pass_("o3")
    s.swim("o2", beside_right)
    s.swim("o5", top)

    s = play.sequence(rich_text(
        ["*3* passes on to *4* and follows his pass in the same way, to the left corner; *2* moves "
         "up in the right corner."]))
    s.pass_("o4")
    s.swim("o3", beside_left)
    s.swim("o2", right)

    s = play.sequence(rich_text(
        ["*4* passes to *5* at the top and follows him there; *3* moves up."]))
    s.pass_("o5")
    s.swim("o4", beside_top)
    s.swim("o3", left)

    s = play.sequence(rich_text(
        ["*5* passes to *2* and follows; *4* moves up. The ball has gone round once: every player "
         "has passed, caught and swum."]))
    s.pass_("o2")
    s.swim("o5", beside_right)
    s.swim("o4", top)

    s = play.sequence(rich_text(
        ["Keep the ball moving: *20 passes* without a drop, then change direction.",
         "Harder: the receiver may not stop his legs, or the passes alternate left and right hand."]))
    return play


def drive_and_shoot():
    play = Play("Drill", "Drills", "Drive and shoot", HALF_POOL,
                "Shooting drill: drive in from 12 metres, take the pass on the swim, shoot on the catch.",
                3, 12, "Shooting")
    queue = [(3.4, 12.0), (5.6, 12.0), (7.8, 12.0)]
    shooting_spot = (1.8, 5.4)
    feeder = (-5.4, 7.8)
    play.place("o5", o2=queue[0], o3=queue[1], o4=queue[2], o5=feeder, d1=KEEPER)

    s = play.sequence(rich_text(
        ["The shooters wait in a line at the right, the *feeder* 5 with the ball on the left, a "
         "goalkeeper in the goal. 2 *drives* hard to 5 metres; 5 passes into the water in front of him."],
        ["the driver looks at the ball, not at the goal", "the pass is in front, the driver never stops"]))
    s.swim("o2", shooting_spot)
    s.pass_("o2")
    s.shift("d1", (0.6, 0.7))

    s = play.sequence(rich_text(
        ["2 shoots *on the catch*: he lifts the ball from the water and shoots in one movement, high "
         "into the far corner."]))
    s.shot(LEFT_CORNER)
    s.shift("d1", (0.1, 0.7))

    s = play.sequence(rich_text(
        ["The goalkeeper takes the ball out of the net and throws it to the feeder. 2 swims back to the "
         "end of the line; 3 and 4 move up."]))
    s.pick_up("d1")
    s.pass_("o5")
    s.swim("o2", queue[2])
    s.swim("o3", queue[0])
    s.swim("o4", queue[1])

    s = play.sequence(rich_text(
        ["Now 3 drives, and so on. Ten shots each, then change sides: shooters on the left, feeder "
         "on the right."]))
    s.swim("o3", shooting_spot)
    s.pass_("o3")

    s = play.sequence(rich_text(
        ["3 shoots on the catch, this time into the *near corner*. Vary the corner and the height: the "
         "goalkeeper must not know it."],
        ["count the goals: the best shooter of the week picks the next drill"]))
    s.shot(RIGHT_CORNER)
    return play


def passing_on_the_swim():
    play = Play("Drill", "Drills", "Passing on the swim", WHOLE_POOL,
                "Three swimmers pass the ball up the whole pool without stopping, then shoot.",
                3, 12, "Passing")
    play.place("o3", o2=(-4.4, 27.0), o3=(0, 26.4), o4=(4.4, 27.0), d1=(0, 0.9))

    s = play.sequence(rich_text(
        ["Three players swim up the pool in lanes 4 metres apart, heads up. 3 passes to 2 *in front* "
         "of him, so that he catches the ball without a stroke less."],
        ["the pass goes where the receiver will be, not where he is", "keep your legs going while you pass"]))
    s.pass_("o2")
    for who, place in [("o2", (-4.4, 20.0)), ("o3", (0, 19.4)), ("o4", (4.4, 20.0))]:
        s.swim(who, place)

    s = play.sequence(rich_text(["2 passes back to 3 in the middle. Nobody stops."]))
    s.pass_("o3")
    for who, place in [("o2", (-4.4, 13.0)), ("o3", (0, 12.4)), ("o4", (4.4, 13.0))]:
        s.swim(who, place)

    s = play.sequence(rich_text(["3 passes to 4 on the right, the swimmers pick up speed towards the goal."]))
    s.pass_("o4")
    for who, place in [("o2", (-4.0, 7.0)), ("o3", (0, 6.4)), ("o4", (4.0, 7.0))]:
        s.swim(who, place)

    s = play.sequence(rich_text(
        ["4 passes to 3, who swims on to 4 metres in front of the goal."]))
    s.pass_("o3")
    s.swim("o3", (0.2, 4.0))
    s.shift("o2", (-3.6, 5.0))
    s.shift("o4", (3.6, 5.0))

    s = play.sequence(rich_text(
        ["3 shoots on the catch. Then the three swim back slowly and the next three start.",
         "Harder: only passes to the weak hand, or a defender swims with the three."]))
    s.shot(RIGHT_CORNER)
    return play


PLAYS = [
    centre_forward_entry, kick_out, screen_and_drive,
    press_defence, drop_zone, man_down,
    keeper_long_pass, swim_out_after_steal, counter_four_on_three,
    power_play_four_two, power_play_three_three, penalty, sprint_off,
    passing_triangle, drive_and_shoot, passing_on_the_swim,
]


def write_lines(path, lines):
    with open(path, "wb") as out:
        for line_text in lines:
            out.write(line_text.encode("cp1252") + b"\r\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qvb", help="also write each play as an exchange file into this folder")
    arguments = parser.parse_args()
    version = "Version  = Quorvane 0.7"
    plays = [make() for make in PLAYS]
    lines = [version, "Backup   = %d" % len(plays)]
    for play in plays:
        lines += play.record()
    write_lines(os.path.join(os.path.dirname(os.path.abspath(__file__)), "initwplays.bak"), lines)
    if arguments.qvb:
        os.makedirs(arguments.qvb, exist_ok=True)
        for index, play in enumerate(plays, 1):
            write_lines(os.path.join(arguments.qvb, "%d.qvb" % index), [version] + play.record())


if __name__ == "__main__":
    main()
