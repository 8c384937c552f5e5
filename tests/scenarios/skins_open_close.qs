# Skins disables the menu and shows the skins screen in front; every way of closing it hands the
# menu back enabled and in front.
start
move Form2.Label14
click Form2.Label15
expect Form2.Enabled false
expect Form2.Visible true
expect Form2.Label14.Visible true
expect Form2.Label15.Visible false
expect Form10.Visible true
expect Form10.Topmost true
expect Form10.Caption "Qorv 2000 v2.0"
expect Form10.Width 6195
# The menu behind takes no input while the screen is up.
move Form2.Label6
expect Form2.Label9.Visible false
close Form10
expect Form10.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
# Again, leaving by the red Exit this time.
move Form2.Label14
click Form2.Label15
expect Form2.Enabled false
move Form10.Label7
click Form10.Label11
expect Form10.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
