# The menu bar: Help, Help With Qorv 2000 opens the help window over the disabled menu, and
# Escape closes it; Help, About opens the about box over the disabled menu; File, Exit closes the
# menu and with it the program.
start
calls
click Form2.helpwithqorv
expect Form2.Loaded true
expect Form2.Visible true
expect Form2.Enabled false
expect Form12.Visible true
expect Form12.Topmost true
expect Form11.Loaded false
# A disabled menu takes no input, also while the help window is up.
move Form2.Label6
expect Form2.Label9.Visible false
key Form12 Escape
expect Form12.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
expect Form10.Loaded false
expect Form6.Loaded false
expect Form1.Loaded false
expect Form2.HScroll1.Value 20
expect Form2.File.Caption &File
expect Form2.exit.Caption &Exit
expect Form2.help.Caption &Help
expect Form2.helpwithqorv.Caption "&Help With Qorv 2000"
expect Form2.about.Caption "&About Qorv 2000"
click Form2.about
expect Form2.Enabled false
expect Form2.Visible true
expect Form11.Visible true
expect Form11.Topmost true
# A disabled menu takes no input.
move Form2.Label6
expect Form2.Label9.Visible false
close Form11
expect Form11.Loaded false
expect Form2.Enabled true
expect Form2.Topmost true
click Form2.exit
expect Form2.Loaded false
expect Form11.Loaded false
expect Form1.Loaded false
