# Help, Help With Qorv 2000: a window of its own over the waiting menu, drawn in the game's style,
# closed by Escape; Alt+H, H opens it as well.
start
menu Form2.helpwithqorv
expect Form12.Visible true
expect Form12.Caption "Help With Qorv 2000"
expect Form12.Topmost true
expect Form2.Enabled false
expect Form12.Line(0).Caption Controls
# the settings file's place differs from one machine to the next: the picture shows this one
set Form12.Line(13).Caption "/home/player/.local/share/Qorv2000/qorv2000/qorv.ini"
match Form12 shots/help.png
# the menu waits: its choices take nothing
move Form2.Label6
expect Form2.Label9.Visible false
key Form12 Escape
expect Form12.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
# by the keyboard, as a player opens it
press Form2 H Alt
press Form2 H
expect Form12.Visible true
key Form12 Escape
expect Form12.Loaded false
