# A name is stored as typed: letters beyond ASCII, blanks inside, punctuation, a name already in
# the table, text that looks like a section or an entry; a tab typed into the box is not text.
start
move Form2.Label6
click Form2.Label9
set Form1.score 200
set Form1.level 5
key Form1 F7
type Form4 "Zoë [Names] a=b;"
key Form4 Return
expect Form6.level1.Caption " 1. Zoë [Names] a=b; - 250"
expect Form6.level2.Caption " 2. Empty - 0"
move Form6.Label8
click Form6.Label10

move Form2.Label6
click Form2.Label9
set Form1.score 250
set Form1.level 5
key Form1 F7
type Form4 "Zoë	Ö"
expect Form4.Text1.Text "ZoëÖ"
set Form4.Text1.Text "Zoë [Names] a=b;"
key Form4 Return
expect Form6.level1.Caption " 1. Zoë [Names] a=b; - 300"
expect Form6.level2.Caption " 2. Zoë [Names] a=b; - 250"
expect Form6.level3.Caption " 3. Empty - 0"
