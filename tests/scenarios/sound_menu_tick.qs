# The main menu ticks as an entry lights up under the pointer: once per entry reached, not at
# every move over it; the red halves, the wall and the background make no tick.
start
expect Screen.Sounds none
move Form2.Label6
expect Screen.Sounds tick
move Form2.Label6 100 100
move Form2.Label9
move Form2.block(3)
expect Screen.Sounds none
move Form2.Label7
move Form2.Label14
expect Screen.Sounds "tick tick"
move Form2 60 60
expect Screen.Sounds none
move Form2.Label14
expect Screen.Sounds tick
