# High Scores hides the menu (still loaded) behind the board, which disables it; the board's
# Exit runs the menu's start-up again and its closing shows the menu enabled.
start
move Form2.Label7
click Form2.Label11
expect Form2.Loaded true
expect Form2.Visible false
expect Form2.Enabled false
expect Form2.Label7.Visible true
expect Form2.Label11.Visible false
expect Form6.Visible true
move Form6.Label8
click Form6.Label10
expect Form6.Loaded false
expect Form2.Visible true
expect Form2.Enabled true
expect Form2.HScroll1.Value 20
expect Form2.Label4.Caption 20
expect Form1.Loaded false
