# The board over a fresh table: borderless and topmost over the hidden, disabled main menu, ten
# lines of "Empty - 0", the board's own vertical drawing scale, the hover pairs and Exit back to
# the main menu.
start
move Form2.Label7
click Form2.Label11
expect Form6.Visible true
expect Form6.Topmost true
expect Form6.Width 5040
expect Form6.Height 6210
expect Form6.ScaleWidth 5040
expect Form6.ScaleHeight 6435
expect Form2.Loaded true
expect Form2.Visible false
expect Form2.Enabled false
expect Form6.level1.Caption " 1. Empty - 0"
expect Form6.level2.Caption " 2. Empty - 0"
expect Form6.level3.Caption " 3. Empty - 0"
expect Form6.level4.Caption " 4. Empty - 0"
expect Form6.level5.Caption " 5. Empty - 0"
expect Form6.level6.Caption " 6. Empty - 0"
expect Form6.level7.Caption " 7. Empty - 0"
expect Form6.level8.Caption " 8. Empty - 0"
expect Form6.level9.Caption " 9. Empty - 0"
expect Form6.level10.Caption " 10. Empty - 0"

# Hover pairs: each green entry changes only its own pair.
move Form6.Label7
expect Form6.Label11.Visible true
expect Form6.Label7.Visible false
move Form6.Label8
expect Form6.Label10.Visible true
expect Form6.Label8.Visible false
expect Form6.Label11.Visible true
# Lines other than the last, the title and the red labels leave them alone.
move Form6.level9
move Form6.Label1
move Form6.Label10
expect Form6.Label11.Visible true
expect Form6.Label10.Visible true
# The last line, right above the commands, turns both green.
move Form6.level10
expect Form6.Label11.Visible false
expect Form6.Label10.Visible false
expect Form6.Label7.Visible true
expect Form6.Label8.Visible true
# So does the framed area between the lines, and the margin outside it.
move Form6.Label7
move Form6.Label8
move Form6.Image1 60 60
expect Form6.Label11.Visible false
expect Form6.Label10.Visible false
move Form6.Label7
move Form6 60 3000
expect Form6.Label11.Visible false
expect Form6.Label7.Visible true

# The board has no close button.
close Form6
expect Form6.Loaded true

# Exit: the main menu comes back, shown and enabled.
move Form6.Label8
click Form6.Label10
expect Form6.Loaded false
expect Form2.Visible true
expect Form2.Enabled true
