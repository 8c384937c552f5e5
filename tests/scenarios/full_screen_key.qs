# F11 and Alt+Enter put the play field over its monitor and back, in play or waiting for the
# launch; the game goes on as in the window (the window's place, the pointer and its confinement
# are the game's as before), every frame drawn at the full-screen scale passes the damage check,
# and the choice is kept in qorv.ini for the next game.
start
move Form2.Label6
click Form2.Label9
expect Screen.FullScreen none
key Form1 F11
expect Screen.FullScreen Form1
expect Form1.Left 3255
expect Form1.Top 2685
calls

# in play: the ball flies and the pointer is confined as in the window
click Form1.Image1 4000 3000
passes 40
expect Form1.Timer1.Enabled true
calls
# keys in play reach the field at the next pass, through its menus as the desktop sends them
press Form1 Return Alt
passes 1
expect Screen.FullScreen none
# Ctrl or Alt with F11, and Enter alone, are not the switch
press Form1 F11 Ctrl
press Form1 F11 Alt
press Form1 Return
passes 10
expect Screen.FullScreen none
press Form1 F11
passes 20
expect Screen.FullScreen Form1

# the next game starts over the monitor, as the player left it
set Form1.Timer1.Enabled false
passes 1
key Form1 Escape
expect Form1.Loaded false
expect Screen.FullScreen none
click Form2.Label9
expect Screen.FullScreen Form1
key Form1 F11
expect Screen.FullScreen none
key Form1 Escape
click Form2.Label9
expect Screen.FullScreen none
