# A window "centred on the screen" is centred on the monitor that holds the pointer, wholly inside
# it; along an axis in which it is larger than that monitor it starts at the monitor's edge. The
# menu is 593 x 428 pixels with its frame, the play field 590 x 410.
monitors $MONITORS
set Screen.CursorX $X
set Screen.CursorY $Y
start
expect Form2.Left $MENU_LEFT
expect Form2.Top $MENU_TOP
# The play field, shown when New Game! is chosen, stands on the monitor the pointer is on then.
move Form2.Label6
click Form2.Label9
expect Form1.Left $FIELD_LEFT
expect Form1.Top $FIELD_TOP
