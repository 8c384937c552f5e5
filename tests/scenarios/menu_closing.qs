# Closing the menu closes the game-over dialog, the board and the skins screen with it, but not
# the play field nor the about box.
start
set Form11.Tag loaded
set Form4.Tag loaded
set Form6.Tag loaded
set Form10.Tag loaded
expect Form4.Loaded true
expect Form6.Loaded true
expect Form10.Loaded true
expect Form11.Loaded true
# The board disabled the menu as it loaded; let the menu take its File, Exit.
set Form2.Enabled true
click Form2.exit
expect Form2.Loaded false
expect Form4.Loaded false
expect Form6.Loaded false
expect Form10.Loaded false
expect Form11.Loaded true
expect Form11.Timer1.Enabled true
