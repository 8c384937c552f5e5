# The menu bar's menus from the keyboard, as the desktop's menus go: Down and Up move the lit item,
# Left and Right go to the next menu with its first item lit, Enter chooses the lit item, Escape
# closes the menu and chooses nothing.
start
menu Form2.help
press Form2 Down
press Form2 Down
press Form2 Return
expect Form11.Visible true
expect Form2.Enabled false
close Form11
expect Form2.Enabled true
# Up from nothing lit goes to the last item; Escape then closes without choosing
menu Form2.help
press Form2 Up
press Form2 Escape
expect Form11.Loaded false
match Form2 shots/menu.png
# Enter with nothing lit chooses nothing and keeps the menu open
menu Form2.File
press Form2 Return
expect Form2.Loaded true
press Form2 Escape
# Alt+H opens Help with its first item lit; Right goes round to File, with Sound lit; Down lights
# Exit, which Enter chooses
press Form2 H Alt
press Form2 Right
press Form2 Down
press Form2 Return
expect Form2.Loaded false
expect Form11.Loaded false
