# The menu bar worked as a player works it: clicks on titles and items where the window draws
# them, Alt with an access key, an open menu's letters and Escape. Help With Qorv 2000 opens the
# help window, which its Close closes; About opens the about box over the disabled menu, whose
# menus then stay shut.
start
menu Form2.helpwithqorv
expect Form2.Enabled false
expect Form12.Visible true
expect Form11.Loaded false
# Close lights up red under the pointer and closes the window
move Form12.Label1
expect Form12.Label2.Visible true
click Form12.Label2
expect Form12.Loaded false
expect Form2.Enabled true
menu Form2.File
match Form2 shots/menu_file_open.png
press Form2 Escape
match Form2 shots/menu.png
press Form2 H Alt
press Form2 A
expect Form11.Visible true
expect Form2.Enabled false
press Form2 F Alt
menu Form2.exit
match Form2 shots/menu.png
expect Form2.Loaded true
close Form11
expect Form2.Enabled true
# A letter without Alt opens nothing and the window goes on as before.
press Form2 F
match Form2 shots/menu.png
press Form2 F Alt
press Form2 E
expect Form2.Loaded false
expect Form11.Loaded false
