# The board shows what the file holds: an absent score and name leave their parts of the line
# empty, a score that is not a number shows as it is stored, a negative one with its sign.
start
move Form2.Label7
click Form2.Label11
expect Form6.level2.Caption " 2. Ben - 900"
expect Form6.level3.Caption " 3.  - "
expect Form6.level4.Caption " 4. Dee - abc"
expect Form6.level5.Caption " 5. Eve - -5"
