# The name box edits as a desktop text box does: a long name scrolls into view, keys with Ctrl and
# Shift select and step by words, the clipboard copies, cuts and pastes (pasted tabs and line
# breaks dropped, the limit of 18 characters kept), an input method's composition becomes text
# when it is committed, a double click selects a word, and Enter still stores the name.
start
move Form2.Label6
click Form2.Label9
set Form1.score 200
set Form1.level 5
key Form1 F7
expect Form4.Text1.HasFocus true
type Form4 "Ada Lovelace"
expect Form4.Text1.ScrollX 0
key Form4 Left Ctrl+Shift                    # Ctrl+Shift+Left
expect Form4.Text1.SelText Lovelace
key Form4 C Ctrl                    # Ctrl+C
expect Screen.Clipboard Lovelace
key Form4 X Ctrl                    # Ctrl+X
expect Form4.Text1.Text "Ada "
key Form4 V Ctrl                    # Ctrl+V
key Form4 V Ctrl
expect Form4.Text1.Text "Ada LovelaceLovela"
expect Form4.Text1.SelStart 18
key Form4 A Ctrl                    # Ctrl+A, then Delete
expect Form4.Text1.SelLength 18
key Form4 Delete
expect Form4.Text1.Text ""
set Screen.Clipboard "Grace	Hopper"        # a tab between: not text
key Form4 Insert Shift                    # Shift+Insert pastes too
expect Form4.Text1.Text GraceHopper
set Form4.Text1.SelStart 5
type Form4 " "
compose Form4 "ぶら"
expect Form4.Text1.Composition "ぶら"
expect Form4.Text1.Text "Grace Hopper"
compose Form4 "ブラ" 1
type Form4 "ブラ"
expect Form4.Text1.Composition ""
expect Form4.Text1.Text "Grace ブラHopper"
dclick Form4.Text1 60 200         # on "Grace"
expect Form4.Text1.SelText Grace
type Form4 "Wilkes"
expect Form4.Text1.Text "Wilkes ブラHopper"
type Form4 "WWWWWWW"
expect Form4.Text1.Text "WilkesWWW ブラHopper"
key Form4 End
expect Form4.Text1.SelStart 18
key Form4 Return
expect Form6.level1.Caption " 1. WilkesWWW ブラHopper - 250"
