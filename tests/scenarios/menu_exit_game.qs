# Exit Game closes the menu; with nothing else open the program ends.
start
move Form2.Label8
expect Form2.Label10.Visible true
click Form2.Label10
expect Form2.Loaded false
expect Form1.Loaded false
expect Form4.Loaded false
expect Form6.Loaded false
expect Form10.Loaded false
expect Form11.Loaded false
