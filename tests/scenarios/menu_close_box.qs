# The menu's close box closes it like Exit Game, and the program ends.
start
close Form2
expect Form2.Loaded false
expect Form1.Loaded false
expect Form10.Loaded false
expect Form11.Loaded false
