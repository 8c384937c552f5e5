# The about box draws the 23 credit lines once into its hidden buffer (19-pixel lines: 23 x 19
# + 200 pixels high with its border, 633 inside) and copies it one pixel higher every 50 ms,
# starting just below the window's bottom edge (251 pixels inside). After the whole buffer has
# left at the top it starts again from the bottom.
start
click Form2.about
expect Form2.Enabled false
expect Form11.Visible true
expect Form11.Topmost true
expect Form11.Caption "About Qorv 2000 v2.0"
expect Form11.ScaleHeight 251
expect Form11.P1.Visible false
expect Form11.P1.BackColor "64 64 64"
expect Form11.BufferHeight 633
expect Form11.BufferWidth 429
expect Form11.ScrollX 0
expect Form11.ScrollY 251
expect Form11.Timer1.Enabled true
expect Form11.Timer1.Interval 50
expect Form11.CreditLine "and mind the paddle zones."
wait 49
expect Form11.ScrollY 251
wait 1
expect Form11.ScrollY 250
wait 50
expect Form11.ScrollY 249
wait 2900
expect Form11.ScrollY 191
# One pass is 251 + 633 + 1 ticks: after 884 ticks the buffer's bottom row has just left.
wait 41200
expect Form11.ScrollY -633
wait 50
expect Form11.ScrollY 251
expect Form11.BufferHeight 633
expect Form11.Timer1.Enabled true
wait 50
expect Form11.ScrollY 250
