#!/usr/bin/env python3
"""Writes the main-menu scene (assets/scenes/Start.json) and the loading scene
(assets/scenes/Loading.json). Layout, colours and wiring are chosen here; run
it again after a change: python3 tools/menu/make_menu.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
MODE_BUTTONS = 12   # one per record of assets/modes.json
LEVEL_BUTTONS = 15  # the most levels a mode has

INK = "#0b0e14"
PANEL = "#1b2330"
CARD = "#263243"
GREEN = "#43b05c"
BLUE = "#3b82d6"
GOLD = "#ffc83d"
GREY = "#5b6675"
RED = "#d9534f"


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), fill=False, pivot=(0.5, 0.5)):
    if fill:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, sprite="roundedBox", raycast=True):
    c = {"type": "Image", "sprite": sprite, "color": color}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color="#ffffff", bold=True, align="MiddleCenter", outline=2):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    if outline:
        t.update({"outlineWidth": outline, "outlineColor": INK})
    return t


def label(name, value, size, pos=(0, 0), box=(300, 60), color="#ffffff", align="MiddleCenter", anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(pos, box, anchor), text(value, size, color, align=align)]}


def calls(target, operation, argument=None):
    call = {"target": target, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    return [call]


def button(name, caption, pos, size, color, target=None, operation=None, font=30, anchor=(0.5, 0.5), argument=None):
    components = [rect(pos, size, anchor), image(color)]
    b = {"type": "Button"}
    if operation:
        b["onClick"] = calls(target, operation, argument)
    components.append(b)
    obj = {"name": name, "components": components, "children": []}
    if caption:
        obj["children"].append({"name": "Label", "components": [rect(fill=True), text(caption, font)]})
    return obj


def panel(name, children, color=None, active=True):
    components = [rect(fill=True)]
    if color:
        components.append(image(color, "box"))
    obj = {"name": name, "components": components, "children": children}
    if not active:
        obj["active"] = False
    return obj


def lock(name, pos, scale=1.0):
    """A padlock drawn from shapes: a ring for the shackle over a rounded body."""
    s = scale
    return {"name": name, "components": [rect(pos, (60 * s, 70 * s))], "children": [
        {"name": "Shackle", "components": [rect((0, 14 * s), (38 * s, 42 * s)), image("#c9d1dc", "ring", False)]},
        {"name": "Body", "components": [rect((0, -12 * s), (52 * s, 40 * s)), image("#c9d1dc", "roundedBox", False)]},
        {"name": "Hole", "components": [rect((0, -12 * s), (10 * s, 14 * s)), image(INK, "capsule", False)]},
    ]}


def coin_icon(name, pos, size=34):
    return {"name": name, "components": [rect(pos, (size, size)), image(GOLD, "circle", False)], "children": [
        {"name": "Inner", "components": [rect((0, 0), (size * 0.6, size * 0.6)), image("#e0a21c", "ring", False)]}]}


MENU = "/StartManager"


def start_panel():
    rows = [
        button("Play", "PLAY", (0, 40), (380, 96), GREEN, "/Canvas/GUIStart/Play", "ClickButton", font=44),
        button("OnePlayer", "ONE PLAYER", (-200, -80), (360, 80), BLUE, MENU, "one_player"),
        button("TwoPlayers", "TWO PLAYERS", (200, -80), (360, 80), BLUE, MENU, "clickMultiplayer"),
        button("Shop", "SHOP", (-270, -185), (220, 70), CARD, MENU, "click_Boosters", font=26),
        button("Options", "OPTIONS", (0, -185), (220, 70), CARD, MENU, "click_Options", font=26),
        button("Exit", "EXIT", (270, -185), (220, 70), CARD, MENU, "click_Exit", font=26),
        button("Rate", "RATE", (-120, -280), (200, 56), GREY, "/StartManager", "RateUs", font=22),
        button("MoreGames", "MORE GAMES", (120, -280), (200, 56), GREY, "/StartManager", "MoreGames", font=22),
        label("Title", "FLAIL", 150, (0, 210), (900, 170), "#ffffff"),
        label("Subtitle", "ragdoll fights", 30, (0, 120), (600, 40), "#9fb3c8"),
    ]
    rows[0]["components"].append({"type": "ClickToPlay"})
    return panel("GUIStart", rows)


def one_player_panel():
    endless = button("Endless", "ENDLESS", (0, -45), (420, 90), BLUE, MENU, "click_EndlessMode", font=38)
    # The caption keeps to the left of the best count, however large the text.
    endless["children"][0]["components"][0] = stretch((0.04, 0), (0.72, 1))
    endless["children"] += [label("BestCaption", "BEST", 14, (150, 16), (110, 20), "#dbe7ff"),
                            label("Best", "", 22, (150, -8), (110, 30), GOLD)]
    # The last level started, played again from here.
    cont = button("Continue", None, (0, -150), (420, 80), GREEN, "/Canvas/GUIContinue/Continue", "OnClickContinue")
    cont["components"].append({"type": "ContinueEntry", "txtInfo": "Info",
                               "txtBestKill": "/Canvas/GUIContinue/Endless/Best"})
    cont["children"] += [label("Caption", "CONTINUE", 20, (0, 20), (400, 26), "#dff5e3"),
                         label("Info", "< Unavailable >", 30, (0, -12), (400, 40))]
    return panel("GUIContinue", [
        label("Title", "ONE PLAYER", 70, (0, 230), (800, 100)),
        button("Modes", "MODES", (0, 70), (420, 90), GREEN, MENU, "activeSelectMode", font=38),
        endless,
        cont,
        button("Back", "BACK", (0, -250), (240, 70), CARD, MENU, "click_Back_Continue", font=26),
    ], "#0f131bd0", active=False)


def mode_card(i):
    col, row = i % 6, i // 6
    x = -450 + col * 180  # six across fit a 4:3 screen too
    y = 95 - row * 270
    path = "/Canvas/GUISelectMode/Modes/Mode%d" % (i + 1)
    card = {"name": "Mode%d" % (i + 1), "components": [
        rect((x, y), (170, 256)), image(CARD),
        {"type": "Button", "onClick": calls(path, "OnClickButton")},
        {"type": "ButtonMode", "info": "Stars/Count", "buttonMode": ".", "buttonUnlock": "Unlock",
         "txtPriceUnlock": "Unlock/Price", "imgUnlock": "Lock", "txtTitle": "Title", "imageMap": "Picture"},
    ], "children": [
        {"name": "Picture", "components": [rect((0, 52), (100, 100)), image("#ffffff", "circle", False)]},
        label("Title", "", 24, (0, -22), (166, 34)),
        {"name": "Stars", "components": [rect((0, -58), (166, 30))], "children": [
            {"name": "Star", "components": [rect((-48, 0), (30, 30)), text("★", 24, GOLD, outline=0)]},
            {"name": "Count", "components": [rect((14, 0), (110, 30)), text("", 22, "#dfe6ee", align="MiddleLeft")]},
        ]},
        lock("Lock", (0, 52), 0.9),
        {"name": "Unlock", "components": [rect((0, -100), (150, 46)), image(GREEN), {"type": "Button"}], "children": [
            coin_icon("Coin", (-46, 0), 26),
            {"name": "Price", "components": [rect((14, 0), (100, 40)), text("", 24, align="MiddleLeft")]},
        ]},
    ]}
    return card


def top_coins(name, owner_component):
    """The coin count at the top right."""
    obj = {"name": name, "components": [rect((-150, -44), (240, 56), (1, 1)), image("#0f131b"), ], "children": [
        coin_icon("Icon", (-86, 0), 36),
        {"name": "Amount", "components": [rect((20, 0), (160, 50)), text("0", 30, align="MiddleLeft")]},
    ]}
    if owner_component:
        obj["components"].append(owner_component)
    return obj


def mode_panel():
    # The star total is added up again over the cards each time the list first shows.
    cards = {"name": "Modes", "components": [rect(fill=True), {"type": "StarTotal"}],
             "children": [mode_card(i) for i in range(MODE_BUTTONS)]}
    coins = top_coins("Coins", {"type": "SelectModeScript", "txtCoin": "Amount"})
    return {"name": "GUISelectMode", "active": False, "components": [
        rect(fill=True), image("#0f131b", "box"),
        {"type": "TapGuard", "btns": ["Modes/Mode%d" % (i + 1) for i in range(MODE_BUTTONS)]},
    ] + mode_list_scroll(), "children": [
        label("Title", "MODES", 60, (0, 300), (600, 80)),
        cards, coins,
        button("Back", "BACK", (100, 44), (160, 60), CARD, MENU, "modeMan_back", font=24, anchor=(0, 0)),
    ]}


def level_button(i):
    col, row = i % 5, i // 5
    x = -440 + col * 220
    y = 140 - row * 185
    path = "/Canvas/GUISelect/Levels/Level%d" % (i + 1)
    stars = []
    for s in range(3):
        stars.append({"name": "Star%d" % s, "components": [rect((-44 + 44 * s, -48), (40, 40)),
                                                           text("★", 34, GOLD, outline=2)]})
    dim = [{"name": "Dim%d" % s, "components": [rect((-44 + 44 * s, -48), (40, 40)), text("★", 34, "#3c4757", outline=0)]}
           for s in range(3)]
    return {"name": "Level%d" % (i + 1), "components": [
        rect((x, y), (170, 160)), image(BLUE),
        {"type": "Button", "onClick": calls(path, "OnClickButton")},
        {"type": "ButtonLevel", "sprStar": ["Star0", "Star1", "Star2"], "panelBlock": "Block", "txtInfo": "Number",
         "btnLevel": "."},
    ], "children": [label("Number", "", 56, (0, 18), (160, 80))] + dim + stars + [
        # Opaque, so a locked level shows its padlock and not its number.
        {"name": "Block", "components": [rect(fill=True), image(PANEL, "roundedBox", False)],
         "children": [lock("Lock", (0, 8), 1.0)]},
    ]}


def level_panel():
    levels = {"name": "Levels", "components": [rect(fill=True)],
              "children": [level_button(i) for i in range(LEVEL_BUTTONS)]}
    names = ["Levels/Level%d" % (i + 1) for i in range(LEVEL_BUTTONS)]
    return {"name": "GUISelect", "active": False, "components": [
        rect(fill=True), image("#0f131b", "box"),
        {"type": "TapGuard", "btns": names},
    ], "children": [
        label("Title", "", 60, (0, 300), (700, 80)), levels,
        button("Back", "BACK", (100, 44), (160, 60), CARD, MENU, "levelMan_clickBack", font=24, anchor=(0, 0)),
    ]}


# --- the options panel (assets/templates/frontend/OptionsPanel.json) --------------

OPTION_CARD = "#1b2130"
SWITCH_OFF = "#2a3142"
OPTION_BLUE = "#3d8bfd"
OPTION_GREY = "#6c757d"
TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")

# The CONTROLS page's rows, in the order of state/Controls.h: id, caption.
PLAYER_ONE_ROWS = [("P1_UP", "STEER UP"), ("P1_DOWN", "STEER DOWN"), ("P1_LEFT", "STEER LEFT"),
                   ("P1_RIGHT", "STEER RIGHT"), ("BOOSTER_HEALTH", "HEALTH BOOSTER"),
                   ("BOOSTER_STRENGTH", "STRENGTH BOOSTER"), ("BOOSTER_KILL", "KILL-ALL BOOSTER")]
PLAYER_TWO_ROWS = [("P2_UP", "STEER UP"), ("P2_DOWN", "STEER DOWN"), ("P2_LEFT", "STEER LEFT"),
                   ("P2_RIGHT", "STEER RIGHT")]
MENU_ROWS = [("PAUSE", "PAUSE"), ("BACK", "BACK"), ("CONFIRM", "CONFIRM")]
CONTROL_ORDER = ["P1_UP", "P1_DOWN", "P1_LEFT", "P1_RIGHT", "P2_UP", "P2_DOWN", "P2_LEFT", "P2_RIGHT",
                 "PAUSE", "BACK", "CONFIRM", "BOOSTER_HEALTH", "BOOSTER_STRENGTH", "BOOSTER_KILL"]


def stretch(anchor_min, anchor_max):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def option_button(name, caption, pos, size, color, target, operation, font=30):
    b = {"name": name, "components": [rect(pos, size), image(color),
                                      {"type": "Button", "onClick": calls(target, operation)}],
         "children": [{"name": "Label", "components": [rect(fill=True), text(caption, font)]}]}
    return b


def option_switch(name, caption, key, pos, width=490, font=32, default_on=False):
    """A caption and an ON/OFF switch; the OptionSwitch stores it under `key`."""
    switch = {"type": "OptionSwitch", "key": key, "buttons": ["Switch"], "go_On": "Switch/On", "go_Off": "Switch/Off"}
    if default_on:
        switch["defaultOn"] = True

    def face(face_name, label, color):
        return {"name": face_name, "components": [rect(fill=True), image(color)],
                "children": [{"name": "Label", "components": [rect(fill=True), text(label, 30)]}]}
    return {"name": name, "components": [rect(pos, (width, 70)), switch], "children": [
        {"name": "Caption", "components": [stretch((0, 0), (0.68, 1)), text(caption, font, align="MiddleLeft")]},
        {"name": "Switch", "components": [stretch((0.70, 0.05), (1, 0.95)), image(SWITCH_OFF), {"type": "Button"}],
         "children": [face("On", "ON", GREEN), face("Off", "OFF", "#8a3b3b")]},
    ]}


def game_speed(pos):
    return {"name": "GameSpeed", "components": [rect(pos, (490, 90))], "children": [
        {"name": "Label", "components": [stretch((0, 0.55), (1, 1)), text("gamespeed: 5", 28)]},
        {"name": "Slider", "components": [
            stretch((0, 0), (1, 0.45)), image(SWITCH_OFF),
            {"type": "Slider", "minValue": 1, "maxValue": 10, "step": 0.1, "value": 5, "fillRect": "Fill",
             "handleRect": "Handle"}], "children": [
            {"name": "Fill", "components": [stretch((0, 0), (0.5, 1)), image(OPTION_BLUE)]},
            {"name": "Handle", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [34, 0]}, image("#ffffff", "circle")]}]},
        {"name": "Speed", "components": [{"type": "GameSpeedSlider", "slider": "../Slider", "txtInfo": "../Label"}]},
    ]}


def joystick_size(pos):
    """Small, medium or large: the button steps to the next size."""
    return {"name": "JoystickSize", "components": [
        rect(pos, (490, 70)),
        {"type": "OptionChoice", "key": "JOY_SIZE", "values": ["SMALL", "MEDIUM", "LARGE"], "defaultValue": 1,
         "button": "Choice", "label": "Choice/Label"}], "children": [
        {"name": "Caption", "components": [stretch((0, 0), (0.68, 1)), text("Joystick size", 24, align="MiddleLeft")]},
        {"name": "Choice", "components": [stretch((0.70, 0.05), (1, 0.95)), image(OPTION_BLUE), {"type": "Button"}],
         "children": [{"name": "Label", "components": [rect(fill=True), text("MEDIUM", 26)]}]},
    ]}


def joystick_side_page():
    def choice(name, caption, x, color, operation=None, font=30):
        components = [rect((x, 60), (250, 150)), image(color)]
        if operation:
            components.append({"type": "Button", "onClick": calls("../../..", operation)})
        return {"name": name, "components": components,
                "children": [{"name": "Label", "components": [rect(fill=True), text(caption, font)]}]}
    return {"name": "JoySide", "components": [rect(fill=True), image(OPTION_CARD)], "children": [
        {"name": "Title", "components": [rect((0, 220), (600, 80)), text("JOYSTICK SIDE", 46)]},
        choice("TickLeft", "LEFT  \u2713", -150, GREEN, font=34),
        choice("TickRight", "RIGHT  \u2713", 150, GREEN, font=34),
        choice("ChooseLeft", "LEFT", -150, SWITCH_OFF, "clickActiveLeft"),
        choice("ChooseRight", "RIGHT", 150, SWITCH_OFF, "clickActiveRight"),
        option_button("Back", "BACK", (0, -200), (250, 70), OPTION_GREY, "../../..", "clickBack"),
    ]}


ROW_STEP = 50  # the CONTROLS page's rows, 44 tall


def control_row(row_id, caption, y):
    """An action's caption, its key and its pad button; pressing one waits for a new one."""
    def binding(name, x):
        return {"name": name, "components": [rect((x, 0), (150, 44)), image(SWITCH_OFF), {"type": "Button"}],
                "children": [{"name": "Label", "components": [rect(fill=True), text("", 18)]}]}
    return {"name": row_id, "components": [rect((0, y), (530, 44))], "children": [
        {"name": "Caption", "components": [stretch((0, 0), (0.41, 1)), text(caption, 18, align="MiddleLeft")]},
        binding("Key", 35), binding("Pad", 190),
    ]}


def control_column(name, x, heading, rows, extra=None):
    """A player's heading with the name of the player's pad, then the rows."""
    children = [
        {"name": "Heading", "components": [rect((-100, 0), (330, 36)), text(heading, 28, GOLD, align="MiddleLeft")]},
        {"name": "Pad", "components": [rect((-100, -30), (330, 26)),
                                       text("no pad", 18, "#9fb3c8", bold=False, align="MiddleLeft", outline=0)]},
        {"name": "KeyHeading", "components": [rect((35, -30), (150, 26)), text("KEY", 16, "#9fb3c8", outline=0)]},
        {"name": "PadHeading", "components": [rect((190, -30), (150, 26)), text("PAD", 16, "#9fb3c8", outline=0)]},
    ]
    children += [control_row(row_id, caption, -70 - ROW_STEP * i) for i, (row_id, caption) in enumerate(rows)]
    if extra:
        children += extra
    return {"name": name, "components": [rect((x, 230), (530, 36))], "children": children}


def controls_page():
    """The CONTROLS page: the first player's column, the second player's with
    the menus' actions under it, a notice line, RESET and BACK."""
    menus_y = -70 - ROW_STEP * len(PLAYER_TWO_ROWS) + 6
    menus = [{"name": "MenusHeading", "components": [rect((0, menus_y), (530, 32)),
                                                     text("MENUS, BOTH PLAYERS", 22, GOLD, align="MiddleLeft")]}]
    menus += [control_row(row_id, caption, menus_y - 44 - ROW_STEP * i) for i, (row_id, caption) in enumerate(MENU_ROWS)]
    first = control_column("Player1", -280, "PLAYER 1", PLAYER_ONE_ROWS)
    second = control_column("Player2", 280, "PLAYER 2", PLAYER_TWO_ROWS, menus)
    where = {row_id: "Player1/" + row_id for row_id, _ in PLAYER_ONE_ROWS}
    where.update({row_id: "Player2/" + row_id for row_id, _ in PLAYER_TWO_ROWS + MENU_ROWS})
    page = "Controls"
    return {"name": page, "active": False, "components": [
        rect(fill=True), image("#0f131b", "box"),
        {"type": "ControlsPage", "rows": [where[row_id] for row_id in CONTROL_ORDER],
         "padNames": ["Player1/Pad", "Player2/Pad"], "notice": "Notice", "card": "../Card"},
    ], "children": [
        {"name": "Title", "components": [rect((0, 305), (600, 60)), text("CONTROLS", 46)]},
        first, second,
        {"name": "Notice", "components": [rect((0, -222), (1060, 34)), text("", 22, "#ffd84a", bold=False)]},
        option_button("Reset", "RESET", (-140, -272), (250, 60), RED, "..", "resetDefaults", font=28),
        option_button("Back", "BACK", (140, -272), (250, 60), OPTION_GREY, "..", "close", font=28),
    ]}


def options_template():
    """The options: sound and vibration with the game speed on the left, the
    comfort options on the right, then the joystick side, the CONTROLS page
    and BACK. The menu includes it and shows it; its Back button hides it."""
    left, right = -265, 265
    card = {"name": "Card", "components": [rect((0, 0), (1060, 600)), image(OPTION_CARD)], "children": [
        {"name": "Title", "components": [rect((0, 240), (600, 80)), text("OPTIONS", 56)]},
        option_switch("Music", "MUSIC", "MUSIC", (left, 150)),
        option_switch("Sound", "SOUND", "SOUND", (left, 75)),
        option_switch("Vibration", "VIBRATION", "VIBRATION", (left, 0)),
        game_speed((left, -95)),
        option_switch("ScreenFlashes", "Screen flashes", "SCREEN_FLASHES", (right, 150), font=24, default_on=True),
        option_switch("SlowMotionZoom", "Slow motion and zoom", "SLOW_MOTION_ZOOM", (right, 75), font=24,
                      default_on=True),
        option_switch("LargeText", "Large text", "LARGE_TEXT", (right, 0), font=24),
        joystick_size((right, -85)),
        option_button("Joystick", "JOYSTICK", (-330, -220), (280, 70), OPTION_BLUE, "../..", "clickOpJoy"),
        option_button("ControlsButton", "CONTROLS", (0, -220), (280, 70), OPTION_BLUE, "../../Controls", "open"),
        option_button("Back", "BACK", (330, -220), (280, 70), OPTION_GREY, "../..", "clickClose"),
        joystick_side_page(),
    ]}
    return {"comment": "Written by tools/menu/make_menu.py. The options panel: music, sound and vibration "
                       "switches, the game-speed slider (saved when let go), the comfort switches, the joystick "
                       "size and side, and the CONTROLS page. The menu includes it and shows it; its Back button "
                       "hides it.",
            "name": "OptionsPanel", "components": [
                rect(fill=True), image("#070a10e0", "box"),
                {"type": "JoystickSideOption", "GUI_OPJoy": "Card/JoySide", "btnLeft": "Card/JoySide/ChooseLeft",
                 "btnRight": "Card/JoySide/ChooseRight", "tickLeft": "Card/JoySide/TickLeft",
                 "tickRight": "Card/JoySide/TickRight"}],
            "children": [card, controls_page()]}


def options_panel():
    """The shared options panel; its Back returns to the start panel."""
    return {"template": "frontend/OptionsPanel", "name": "GUIOptions", "active": False, "overrides": {
        "Card/Back": {"components": [{"type": "Button", "onClick": calls(MENU, "click_Back_Options")}]}}}


def multiplayer_panels():
    """Two players on one device: the two-player panel, the versus panel with
    the two fights, and the blocker shown while the chosen one loads."""
    two = panel("GUIMultiplayer", [
        label("Title", "TWO PLAYERS", 70, (0, 230), (900, 100)),
        label("Line", "Two fighters, one screen: each player has a joystick.", 28, (0, 150), (900, 40), "#9fb3c8"),
        button("Versus", "VERSUS", (0, 30), (420, 96), GREEN, MENU, "clickVersus", font=40),
        button("Back", "BACK", (0, -230), (240, 70), CARD, MENU, "back_multiplayer", font=26),
    ], "#0f131b", active=False)
    versus = panel("GUIVersus", [
        label("Title", "VERSUS", 70, (0, 230), (800, 100)),
        versus_row(),
        {"name": "Centre", "components": [rect((0, 20), (10, 10))]},
        button("Back", "BACK", (0, -230), (240, 70), CARD, MENU, "back_versus", font=26),
    ], "#0f131b", active=False)
    versus["components"] += [
        {"type": "ScrollRect", "content": "Row", "horizontal": True, "vertical": False,
         "movementType": "Unrestricted", "inertia": False,
         "onBeginDrag": calls("/Canvas/GUIVersus", "StartDrag"), "onEndDrag": calls("/Canvas/GUIVersus", "EndDrag")},
        {"type": "CentreSnapList", "panel": "Row", "buttons": ["Row/Classic", "Row/Boxer"], "center": "Centre"}]
    block = panel("PanelBlock", [label("Loading", "LOADING...", 40, (0, 0), (600, 60), "#ffffff")],
                  "#000000c0", active=False)
    return [two, versus, block]


def versus_row():
    """The two fights side by side; a drag lets go onto the one nearest the centre."""
    return {"name": "Row", "components": [rect(fill=True)], "children": [
        button("Classic", "CLASSIC", (0, 20), (320, 150), BLUE, MENU, "click_classic", font=40),
        label("ClassicNote", "a free fight", 26, (0, -80), (320, 40), "#9fb3c8"),
        button("Boxer", "BOXER", (380, 20), (320, 150), RED, MENU, "click_Boxer", font=40),
        label("BoxerNote", "fists only", 26, (380, -80), (320, 40), "#9fb3c8"),
    ]}


def mode_list_scroll():
    """The mode grid can be dragged up and down and springs back to its place."""
    return [{"type": "ScrollRect", "content": "Modes", "horizontal": False, "vertical": True,
             "movementType": "Unrestricted", "inertia": False,
             "onBeginDrag": calls("/Canvas/GUISelectMode", "StartDrag"),
             "onEndDrag": calls("/Canvas/GUISelectMode", "UnDrag")},
            {"type": "SpringBackList", "rectContainer": "Modes", "minY": -120, "maxY": 120, "distance": [0]}]


def multiplayer_component():
    return {"type": "Multiplayer", "GUIMultiplayer": "/Canvas/GUIMultiplayer", "GUIVersus": "/Canvas/GUIVersus",
            "panelBlock": "/Canvas/PanelBlock"}


def camera_slide():
    """The menu camera's small slide with each switch of panels."""
    return {"type": "MenuCameraSlide", "From": [0, 0, -10], "To": [[-1.5, 0, -10], [1.5, 0, -10]], "duration": 0.25}


def dialog(name, title, lines, buttons, active=False):
    card = {"name": "Card", "components": [rect((0, 0), (640, 400)), image(PANEL)],
            "children": [label("Title", title, 50, (0, 130), (600, 70))] +
                        [label("Line%d" % i, line, 26, (0, 50 - 40 * i), (600, 36), "#c9d1dc")
                         for i, line in enumerate(lines)] + buttons}
    return panel(name, [card], "#000000a0", active)

SERVICES = "/Services"


def services_objects(start_panel_rows):
    """The leaderboards, the sharing panel and their two menu buttons: the
    buttons go on the start panel, the rest on a canvas of its own."""
    start_panel_rows += [
        button("Leaderboards", "BOARDS", (-360, -280), (200, 56), GREY, SERVICES, "showLeaderBoardsUI", font=22),
        button("Share", "SHARE +50", (360, -280), (200, 56), GOLD, SERVICES, "activeFaceWindow", font=22,
               argument=True),
    ]

    def column(name, title, x):
        return {"name": name, "components": [rect((x, -40), (340, 250))], "children": [
            label("Title", title, 26, (0, 100), (340, 44), GOLD),
            {"name": "Rows", "components": [rect((0, -30), (340, 200)),
                                            text("", 26, "#dfe6ee", bold=False, align="UpperCenter", outline=0)]},
        ]}

    boards = dialog("Leaderboards", "LEADERBOARDS", [], [
        column("Stars", "TOTAL STARS", -170), column("Kills", "BEST ENDLESS KILLS", 170),
        label("Status", "", 24, (0, -118), (600, 34), "#ff9b8f"),
        button("Back", "BACK", (0, -165), (220, 56), CARD, SERVICES, "hideLeaderBoardsUI", font=24)])
    boards["children"][0]["components"][0]["sizeDelta"] = [720, 440]
    boards["components"].append({"type": "LeaderboardScreen", "txtStars": "Card/Stars/Rows",
                                 "txtKills": "Card/Kills/Rows", "txtStatus": "Card/Status"})

    def reward(name, caption, y, operation, cover):
        row = button(name, caption, (0, y), (420, 80), BLUE, SERVICES, operation, font=30)
        row["children"].append({"name": "Coins", "components": [rect((150, 0), (100, 40)), text("+50", 26, GOLD)]})
        row["children"].append({"name": cover, "components": [rect(fill=True), image("#141b26")], "children": [
            {"name": "Label", "components": [rect(fill=True), text("CLAIMED", 28, "#8a96a6")]}]})
        return row

    sharing = dialog("Sharing", "SHARE FLAIL", ["Share the game or invite friends:", "50 coins each, once."], [
        reward("ShareButton", "SHARE", -40, "shareGame", "BlockShare"),
        reward("InviteButton", "INVITE", -130, "inviteFriends", "BlockInvite"),
        button("Back", "BACK", (0, -230), (220, 56), CARD, SERVICES, "activeFaceWindow", font=24, argument=False)],
        active=True)
    sharing["children"][0]["components"][0]["sizeDelta"] = [640, 560]
    sharing["children"][0]["children"][0]["components"][0]["anchoredPosition"] = [0, 200]
    for i in (1, 2):
        sharing["children"][0]["children"][i]["components"][0]["anchoredPosition"][1] += 80

    banner = {"name": "Banner", "components": [
        rect((0, 300), (300, 72)), image(GREEN, raycast=False),
        {"type": "Animator", "unscaledTime": True, "clips": [
            {"name": "pop", "loop": False,
             "keys": [{"time": 0, "scale": [0, 0]}, {"time": 0.25, "scale": [1.15, 1.15], "ease": "out-quad"},
                      {"time": 0.35, "scale": [1, 1]}],
             "events": [{"time": 1.5, "operation": "disableAnim"}]}]},
        {"type": "PurchaseBanner", "txtTitle": "Title", "anim": ".", "panel": "."},
    ], "children": [{"name": "Title", "components": [rect(fill=True), text("", 44, GOLD)]}]}

    window = "/ServicesCanvas/Sharing"
    canvas = {"name": "ServicesCanvas", "components": [
        {"type": "Canvas", "sortingLayerName": "MyCanvas", "sortingOrder": 25},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
    ], "children": [boards, sharing, banner]}
    services = {"name": "Services", "components": [
        {"type": "LeaderboardPoster", "boardsScreen": "/ServicesCanvas/Leaderboards"},
        {"type": "SharingRewards", "faceWindow": window, "blockShare": window + "/Card/ShareButton/BlockShare",
         "blockInvite": window + "/Card/InviteButton/BlockInvite", "buyComplete": "/ServicesCanvas/Banner",
         "coinText": "/Canvas/Coins/Amount", "menuLabel": "/Canvas/GUIStart/Share/Label"},
        {"type": "Notices"},
    ]}
    return [canvas, services]


# --- the booster shop and the upgrade panel -------------------------------------

# The shop's entries: object name, stock key, banner name, price, colour.
SHOP_ITEMS = [
    ("ItemHealth", "BOOSTER_HEALTH", "Health", 50, "HEALTH", "#e0525a"),
    ("ItemStrength", "BOOSTER_STRENGH", "Strength", 100, "STRENGTH", "#f08c2e"),
    ("ItemKill", "BOOSTER_KILL", "Kill all", 200, "KILL ALL", "#9b5de5"),
]
SHOP = "/Canvas/GUIBoosters"
MENU_COINS = "/Canvas/Coins/Amount"


def price_button(name, pos, target=None, operation=None, price_text=""):
    """A green buy button with a coin and its price; the price label is named Price."""
    b = button(name, "", pos, (170, 62), GREEN, target, operation)
    b["children"] = [coin_icon("Coin", (-52, 0), 30),
                     {"name": "Price", "components": [rect((18, 0), (110, 50)), text(price_text, 28, align="MiddleLeft")]}]
    return b


def shop_card(name, title, pos, rows):
    # Starts shrunk: the panel pops it in when it opens.
    return {"name": name, "scale": 0, "components": [rect(pos, (580, 470)), image(PANEL)],
            "children": [label("Title", title, 40, (0, 190), (540, 60))] + rows}


def shop_item(i, name, key, banner, price, caption, color):
    y = 95 - 120 * i
    return {"name": name, "components": [
        rect((0, y), (540, 104)), image(CARD),
        {"type": "BoosterShopEntry", "txtValue": "Stock", "key_Booster": key, "keyUI": banner, "price": price,
         "btnBuy": "Buy"},
    ], "children": [
        {"name": "Icon", "components": [rect((-220, 0), (70, 70)), image(color, "circle", False)]},
        label("Name", caption, 28, (-60, 16), (220, 40), align="MiddleLeft"),
        label("Stock", "X 0", 24, (-60, -20), (220, 34), "#c9d1dc", align="MiddleLeft"),
        price_button("Buy", (160, 0), price_text=str(price)),
    ]}


def upgrade_row(i, name, caption, color, operation):
    y = 60 - 150 * i
    up = SHOP + "/Upgrades"
    return {"name": name, "components": [rect((0, y), (540, 130)), image(CARD)], "children": [
        {"name": "Icon", "components": [rect((-220, 0), (70, 70)), image(color, "circle", False)]},
        label("Name", caption, 28, (-60, 32), (220, 40), align="MiddleLeft"),
        {"name": "Total", "components": [rect((-60, 0), (220, 34)), text("20", 26, GOLD, align="MiddleLeft")]},
        label("Hint", "+2 per upgrade", 20, (-60, -34), (220, 30), "#9fb3c8", align="MiddleLeft"),
        price_button("Buy", (160, 0), up, operation),
        # Over the buy button while the coins fall short.
        {"name": "Block", "active": False, "components": [rect((160, 0), (176, 68)), image("#1b2330d8")],
         "children": [label("Label", "NEED COINS", 20, (0, 0), (170, 40), "#c9d1dc")]},
    ]}


def buy_banner():
    """The purchase banner: pops up with the bought item's name, then hides."""
    # Low on the screen, but above the ad banner at the bottom edge.
    return {"name": "BuyBanner", "active": False, "components": [
        rect((0, -250), (460, 74)),
        {"type": "Animator", "unscaledTime": True, "clips": [{"name": "pop", "loop": False, "keys": [
            {"time": 0, "scale": [0.2, 0.2]}, {"time": 0.2, "scale": [1.15, 1.15], "ease": "out-quad"},
            {"time": 0.3, "scale": [1, 1]}], "events": [{"time": 1.6, "operation": "disableAnim"}]}]},
        {"type": "PurchaseBanner", "txtTitle": "Panel/Title", "anim": ".", "panel": "Panel"},
    ], "children": [
        {"name": "Panel", "components": [rect(fill=True), image(GREEN)], "children": [
            {"name": "Title", "components": [rect(fill=True), text("", 34)]}]},
    ]}


def shop_panel():
    items = [shop_item(i, *entry) for i, entry in enumerate(SHOP_ITEMS)]
    boosters = shop_card("Boosters", "BOOSTERS", (-310, -20), items)
    rows = [upgrade_row(0, "HealthUpgrade", "MAX HEALTH", "#e0525a", "healthFun"),
            upgrade_row(1, "StrengthUpgrade", "STRENGTH", "#f08c2e", "strengthFun")]
    upgrades = {"name": "Upgrades", "components": [
        rect(fill=True),
        {"type": "ShopCardPopIn", "panel": "Card"},
        {"type": "UpgradePanel", "coinText": MENU_COINS,
         "healthPrice": "Card/HealthUpgrade/Buy/Price", "strengthPrice": "Card/StrengthUpgrade/Buy/Price",
         "healthTotal": "Card/HealthUpgrade/Total", "strengthTotal": "Card/StrengthUpgrade/Total",
         "blockImage1": "Card/HealthUpgrade/Block", "blockImage2": "Card/StrengthUpgrade/Block"},
    ], "children": [shop_card("Card", "UPGRADES", (310, -20), rows)]}
    return {"name": "GUIBoosters", "tag": "mainmenu", "active": False, "components": [
        rect(fill=True), image("#0f131b", "box"),
        {"type": "BoosterShopPanel", "txtCoin": MENU_COINS, "eventbuy": "BuyBanner", "panel": "Boosters"},
    ], "children": [
        label("Title", "SHOP", 60, (0, 300), (600, 80)),
        boosters, upgrades, buy_banner(), free_coins_button(),
        button("Back", "BACK", (100, 44), (160, 60), CARD, MENU, "click_Back_Boosters", font=24, anchor=(0, 0)),
    ]}


def free_coins_button():
    """A rewarded video for 100 coins, in the shop's corner across from BACK."""
    b = button("FreeCoins", "\u25b6 +100 COINS", (-170, 44), (280, 60), GOLD, ".", "WatchRewardedVideo", font=24,
               anchor=(1, 0))
    b["components"].append({"type": "RewardButton", "rewardType": "coins", "coinBalance": MENU_COINS})
    return b


def daily_reward():
    # The daily reward window is a template of its own, placed beside the menu.
    return {"template": "menu/DailyReward"}


def fit_wide_screens(entry):
    """Very wide screens fit every canvas of the menu by height."""
    types = [c["type"] for c in entry.get("components", [])]
    if "CanvasScaler" in types and "WideScreenFit" not in types:
        entry["components"].append({"type": "WideScreenFit", "canvasObj1": ["."]})
    for child in entry.get("children", []):
        fit_wide_screens(child)


def scene_menu():
    start = start_panel()
    services = services_objects(start["children"])
    canvas = {"name": "Canvas", "tag": "Canvas", "components": [
        {"type": "Canvas", "sortingLayerName": "MyCanvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
    ], "children": [
        {"name": "Background", "components": [rect(fill=True), image("#141a24", "box", False)], "children": [
            {"name": "GlowA", "components": [rect((-430, 120), (520, 520)), image("#1c2a3d", "circle", False)]},
            {"name": "GlowB", "components": [rect((470, -190), (440, 440)), image("#23213a", "circle", False)]},
            # Held to the bottom edge and as wide as the screen, so a taller
            # (4:3) or wider (21:9) window shows no gap under or beside it.
            {"name": "Floor", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 75]}, image("#0d1118", "box", False)]},
        ]},
        start,
        one_player_panel(),
        mode_panel(),
        level_panel(),
        shop_panel(),
        options_panel(),
        dialog("GUIComingSoon", "COMING SOON", ["This part of the game", "is still being built."],
               [button("Ok", "OK", (0, -130), (220, 64), GREEN, MENU, "click_Back_ComingSoon", font=26)]),
        dialog("GUIExit", "QUIT FLAIL?", ["Your progress is saved."],
               [button("Yes", "YES", (-130, -130), (220, 64), RED, MENU, "click_Yes_Exit", font=26),
                button("No", "NO", (130, -130), (220, 64), GREEN, MENU, "click_No_Exit", font=26)]),
        top_coins("Coins", None),
        button("Sound", "", (60, -44), (64, 64), CARD, MENU, "SoundController", anchor=(0, 1)),
        dialog("PrivacyPanel", "PRIVACY", ["Your progress stays on this device.",
                                           "Read the policy for the details."],
               [button("Accept", "ACCEPT", (-130, -130), (220, 64), GREEN, MENU, "Accept", font=26),
                button("Visit", "READ", (130, -130), (220, 64), BLUE, MENU, "Visit", font=26)]),
    ]}
    canvas["children"][-4:-4] = multiplayer_panels()
    # Drawn over every panel and window: the keyboard focus, a tint over the focused control.
    focus = {"name": "FocusCanvas", "components": [{"type": "Canvas", "sortingLayerName": "MyCanvas", "sortingOrder": 35},
                                                    {"type": "CanvasScaler", "referenceResolution": [1280, 720],
                                                     "matchWidthOrHeight": 0.5}],
             "children": [{"name": "Focus", "active": False, "components": [
                 rect((0, 0), (100, 100)), image("#ffd84a60", "roundedBox", False)]}]}
    # The mute picture sits on the button's own child so the button keeps its colour.
    sound = canvas["children"][-2]
    sound["children"].append({"name": "Picture", "components": [rect((0, 0), (34, 34)), image("#ffffff", "circle", False)]})
    fade = {"name": "FadeCanvas", "components": [{"type": "Canvas", "sortingLayerName": "MyCanvas", "sortingOrder": 40}],
            "children": [{"name": "Fade", "components": [
                rect(fill=True), {"type": "Image", "sprite": "box", "color": "#000000", "raycastTarget": False},
                {"type": "ScreenFade", "img": ".", "blockClick": "Blocker"}],
                "children": [{"name": "Blocker", "components": [rect(fill=True), image([0, 0, 0, 0], "box")]}]}]}
    manager = {"name": "StartManager", "tag": "mainmenu", "components": [
        {"type": "StartManager", "GUIStart": "/Canvas/GUIStart", "GUISelectMode": "/Canvas/GUISelectMode",
         "GUISelect": "/Canvas/GUISelect", "GUIContinue": "/Canvas/GUIContinue",
         "GUIComingSoon": "/Canvas/GUIComingSoon", "GUIExit": "/Canvas/GUIExit", "GUIOptions": "/Canvas/GUIOptions",
         "GUIBoosters": "/Canvas/GUIBoosters", "fade": "/FadeCanvas/Fade", "coinText": "/Canvas/Coins/Amount"},
        {"type": "MenuExtras", "soundOn": "/Canvas/Sound/Picture", "privacyPanel": "/Canvas/PrivacyPanel",
         "spriteOn": "circle", "spriteOff": "ring"},
        # On the menu's own object, which is always active: both lists are
        # filled before their panels are first shown.
        {"type": "SelectModeManager",
         "buttonMode": ["/Canvas/GUISelectMode/Modes/Mode%d" % (i + 1) for i in range(MODE_BUTTONS)]},
        {"type": "MenuFocus", "root": "/Canvas", "marker": "/FocusCanvas/Focus",
         "overlays": ["/ServicesCanvas/Sharing", "/ServicesCanvas/Leaderboards", "/DailyCanvas/WinDaily",
                      "/Canvas/PrivacyPanel"]},
        multiplayer_component(),
        {"type": "LevelManager", "btnLevels": ["/Canvas/GUISelect/Levels/Level%d" % (i + 1) for i in range(LEVEL_BUTTONS)],
         "Title": "/Canvas/GUISelect/Title"},
    ]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#141a24"}, camera_slide()]}
    objects = [camera, canvas, focus, fade, manager] + services
    for root in objects:
        fit_wide_screens(root)
    return {"objects": objects + [
        daily_reward(), {"template": "audio/AudioOptions"}, {"template": "audio/SoundManager"},
        {"template": "services/Ads"}]}


def scene_loading():
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "sortingLayerName": "MyCanvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
    ], "children": [
        {"name": "Background", "components": [rect(fill=True), image("#141a24", "box", False)]},
        label("Title", "FLAIL", 110, (0, 60), (800, 140)),
        label("Loading", "LOADING...", 34, (0, -60), (600, 50), "#9fb3c8"),
    ]}
    camera = {"name": "Main Camera", "tag": "MainCamera",
              "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#141a24"}]}
    switcher = {"name": "LoadingScene", "components": [{"type": "LoadingScene"}]}
    return {"objects": [camera, canvas, switcher]}


def write(name, scene):
    with open(os.path.join(ROOT, name + ".json"), "w") as out:
        json.dump(scene, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    with open(os.path.join(TEMPLATES, "frontend", "OptionsPanel.json"), "w") as out:
        json.dump(options_template(), out, indent=1, ensure_ascii=False)
        out.write("\n")
    write("Start", scene_menu())
    write("Loading", scene_loading())
