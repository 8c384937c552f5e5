# Closing the about box enables the menu and puts it in front; opening it again reads the
# credits afresh and starts from the bottom once more.
start
click Form2.about
wait 500
expect Form11.ScrollY 241
close Form11
expect Form11.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
wait 500
click Form2.about
expect Form11.ScrollY 251
expect Form11.BufferHeight 633
close Form11
# Escape closes it too, as a desktop without a window manager offers no close box; other keys
# and clicks do not.
click Form2.about
key Form11 Return
click Form11
expect Form11.Loaded true
key Form11 Escape
expect Form11.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
click Form2.exit
expect Form2.Loaded false
