<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>pelo::help::HelpViewer</name>
    <message>
        <source>Pelloriaヘルプ</source>
        <translation>Pelloria Help</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟの終了(&amp;X)</source>
        <translation>E&amp;xit Help</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>しおり(&amp;M)</source>
        <translation>Book&amp;mark</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ｷｰﾜｰﾄﾞ(&amp;I)</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&lt;&lt;(&amp;&lt;)</source>
        <translation>&amp;&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;(&amp;&gt;)</source>
        <translation>&amp;&gt;&gt;</translation>
    </message>
    <message>
        <source>ゲームについて</source>
        <translation>About the game</translation>
    </message>
    <message>
        <source>遊び方</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>動作条件</source>
        <translation>Requirements</translation>
    </message>
    <message>
        <source>使用条件</source>
        <translation>Terms of use</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Registration</translation>
    </message>
    <message>
        <source>謝辞</source>
        <translation>Thanks</translation>
    </message>
    <message>
        <source>開発環境</source>
        <translation>Development</translation>
    </message>
    <message>
        <source>動作速度について</source>
        <translation>About running speed</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>pelo::help::Pages</name>
    <message>
        <source>  はじめに</source>
        <translation>  Introduction</translation>
    </message>
    <message>
        <source>Pelloriaをダウンロードしてくれて、ありがとう！</source>
        <extracomment>A page&apos;s text. Each line ends where it is written and holds at most 46 cells (a letter or a blank is one cell, a Japanese character two). {b:words} are blue and {r:words} red; {24:name} is the credited name of label 24. Each stands in a gap of the text, so a line keeps the cells of the page as it is.</extracomment>
        <translation>Thank you for downloading Pelloria!</translation>
    </message>
    <message>
        <source>   ゲームについて</source>
        <translation>   About the game</translation>
    </message>
    <message>
        <source>Pelloriaは、女の子をゴールまで導いてあげる
アクションゲームです。

ステージは全部で{b:22}面。1面から順番に
進んでいきます。最後の22面をクリアすれば
エンディングです。

どのステージにも、鏡のような形をしたゴールが
ひとつだけあります。そこに入ればクリアです。

クリアした後、運が良ければボーナスステージに
入ることがあります。左右どちらかの穴を選んで
落ちながらドーナツを集めましょう。片方の穴には
もう片方の倍くらいドーナツがあります。</source>
        <translation>Pelloria is an action game in which you guide
a girl to the goal.

There are {b:22} stages in all, played in order
from stage 1. Clear the last one, stage 22,
and the ending awaits you.

Every stage has exactly one goal, shaped like
a mirror. Step into it to clear the stage.

After a clear, with a little luck, you enter
a bonus stage. Choose the left or the right
hole and collect donuts as you fall. One hole
holds about twice as many donuts as the other.</translation>
    </message>
    <message>
        <source>   遊び方</source>
        <translation>   How to play</translation>
    </message>
    <message>
        <source>【操作方法】
{b:←→キー}で歩き、{b:スペースキー}でジャンプ。
スペースを長めに押すと高く、ちょんと押すと
低く跳びます。ツタでは{b:↑↓キー}で上り下り。
キーボードの操作はゲーム画面で受け付けます。
ジョイスティックでも遊べます。メニューの
「ｼﾞｮｲｽﾃｨｯｸ」で切り替え、ボタン1でジャンプ。
{b:Ctrl+＋/－}で拡大・縮小、{b:Ctrl+0}で元の大きさ。
【アイテムと仕掛け】
トゲにさわるとミス。残り人数が1人減ります。
ドーナツを10個集めると、1人増えます。
ドリンクを飲むと、そのステージの間だけ
ジャンプ力がアップします。
ほかにもバネ、動く床、押せるブロック、
ワープする「???」ブロックなど、いろいろな
仕掛けがあります。探してみてください。</source>
        <translation>[Controls]
{b:Left/Right} keys walk, {b:Space} jumps.
Hold Space for a high jump, tap it for a hop.
On ivy, the {b:Up/Down} keys climb.
The keys act on the game&apos;s play area.
A joystick works too: switch to it with
Joystick in the menu; its button 1 jumps.
{b:Ctrl++/-} zoom in and out, {b:Ctrl+0} resets.
[Items and gimmicks]
Touching a spike costs you a life.
Ten donuts give you an extra life.
The drink makes you jump higher until the
end of the stage.
There are springs, moving floors, blocks to
push, &quot;???&quot; blocks that warp you and more.
Go and find them all!</translation>
    </message>
    <message>
        <source>   使用条件</source>
        <translation>   Terms of use</translation>
    </message>
    <message>
        <source>Pelloriaはフリーソフトです。{b:無料}で遊べます。

・著作権は作者が持っています。
・改造していなければ、友だちにコピーしたり、
  パソコン通信で配ったりしてもかまいません。
・感想は    のページの宛先へどうぞ。
・雑誌やCD-ROMに収録したい時は、先に
  ご連絡ください。
・{r:このゲームを使って何か問題が起きても、}
  {r:作者は責任を負えません。}ご了承ください。</source>
        <translation>Pelloria is freeware: play it for {b:free}.

- The author keeps the copyright.
- As long as it is unchanged, you may copy it
  for friends or share it on bulletin boards.
- Visit              to send us your thoughts.
- To put it on a magazine&apos;s CD-ROM, please
  ask us first.
- {r:If using this game causes any problem,}
  {r:the author cannot be held responsible.}
  Thank you for understanding.</translation>
    </message>
    <message>
        <source>   登録</source>
        <translation>   Registration</translation>
    </message>
    <message>
        <source>このゲームは{b:フリーソフト}なので、登録料は
いりません。

でも、遊んでみた感想を送ってもらえると、
作者はとても喜びます。「ここが難しい」
「このステージが好き」など、何でもどうぞ。

ハガキでもメールでもかまいません。
{r:お返事は出せないこともあります}が、
届いたものはすべて読んでいます。

宛先は下のとおりです。</source>
        <translation>This game is {b:freeware}, so there is no fee
to register.

But the author will be delighted to hear what
you thought of it: &quot;this part is hard&quot;,
&quot;I love this stage&quot;, anything at all.

A postcard or an e-mail is fine.
{r:We may not always manage to reply}, but we
read every letter we receive.

The address is below.</translation>
    </message>
    <message>
        <source>   謝辞</source>
        <translation>   Thanks</translation>
    </message>
    <message>
        <source>このゲームは、たくさんの人の力でできました。
イラストと背景は {24:こむぎ} さん。
ドット絵を一枚ずつ描いてくれました。

ステージのテストプレイは  {25:ぺんぎん丸} さん。
何百回もミスしながら、全部のステージを
確かめてくれました。
効果音づくりは {26:まくら屋} さん。
にぎやかな音を、たくさん作ってくれました。

音楽の演奏には{27:SDL2_mixer} を使っています。
（名前によっては、クリックすると説明が出ます）

応援団長の {31:ドーナツ友の会} のみなさん。
そして、このゲームで遊んでくれたあなたに、
心から感謝します。</source>
        <translation>Many people helped to make this game.
Art and scenery: {24:Komugi}, who drew
every picture dot by dot.

Stage testing was done by {25:Penguin-maru},
who missed hundreds of times to make sure
every stage can be cleared.
Sound effects: {26:Makuraya}, who made
lots of lively sounds for us.

Music runs on {27:SDL2_mixer}.
(Some names tell you more when clicked.)

Hurrah for {31:the Donut Friends Club}!
And to you, who played this game:
thank you from the bottom of our hearts.</translation>
    </message>
    <message>
        <source>   動作速度</source>
        <translation>   Running speed</translation>
    </message>
    <message>
        <source>このゲームは、起動するたびに動く速さが
変わってしまうことがあります。

速すぎる時は、タイトル画面でメニューの
「ｽﾋﾟｰﾄﾞ」→「{b:ｳｪｲﾄ調節(W)}」を選んで、
ウェイトを大きくしてください（{b:1～100}ミリ秒）。
数字が小さいほど速くなります。

ウェイトを{b:1}にしても異常に遅い時は、
「ｽﾋﾟｰﾄﾞ」→「{b:異常に遅い時(X)}」を選ぶと、
ゲームが起動し直します。何度か試すと
直ることがあります。

目安は、タイトル画面で{b:1秒間に約30コマ}です。
今のコマ数は、ウィンドウのタイトルバーに
いつも表示されています。</source>
        <translation>The game may run at a different speed each
time it starts.

If it runs too fast, choose Speed -&gt;
&quot;{b:Adjust Wait (W)}&quot; in the menu on the title
screen and raise the wait ({b:1 to 100} ms).
The smaller the number, the faster the game.

If it is abnormally slow even with a wait of
{b:1}, choose Speed -&gt; &quot;{b:Abnormally Slow (X)}&quot;:
the game starts itself again. Trying this a
few times may put it right.

Aim for {b:about 30 frames a second} on the
title screen. The window&apos;s title bar always
shows how many frames it draws.</translation>
    </message>
    <message>
        <source>   その他</source>
        <translation>   Other</translation>
    </message>
    <message>
        <source>このヘルプは、本物のヘルプファイルのように
見せかけた、小さなプログラムです。

上のボタンやメニューのほとんどは{b:飾り}で、
押しても何も起きません。
右のスクロールバーも本物ではなく、さわると
ページが大きく跳ねるだけです。
もう一度さわると元に戻ります。

本当に使えるボタンは「目次」「ｷｰﾜｰﾄﾞ」「戻る」
「&lt;&lt;」「&gt;&gt;」だけです。ページの中では、緑色の
文字をクリックすると、別のページに移ります。

「戻る」はひとつ前のページへ戻るだけで、
見てきた順にはさかのぼれません。</source>
        <translation>This help is a little program made to look
like a real help file.

Most of the buttons and menus above are mere
{b:decoration}: pressing them does nothing.
Nor is the scroll bar on the right a real
one: touching it makes the page leap, and
touching it again brings the page back.

The buttons that really work are &quot;Contents&quot;,
&quot;Index&quot;, &quot;Back&quot;, &quot;&lt;&lt;&quot; and &quot;&gt;&gt;&quot;. On a page,
click the green words to go to another page.

&quot;Back&quot; only goes to the page before this one;
it cannot retrace the pages you have seen.</translation>
    </message>
    <message>
        <source>256色以下の画面では
色が正しく出ません。
ハイカラー以上でどうぞ。</source>
        <translation>With 256 colours or
fewer, the colours go
wrong: use High Colour.</translation>
    </message>
    <message>
        <source>ヘルプ  Ver1.3 C</source>
        <translation>Help  Ver1.3 C</translation>
    </message>
    <message>
        <source>ﾌﾞﾛｯｸ   ﾄｹﾞ ﾄﾞｰﾅﾂ ｶﾞｲｼﾞﾝ ﾊﾞﾈ 移動用  ﾂﾀ    ???   ｺﾞｰﾙ                           ﾄﾞﾘﾝｸ        ﾌﾞﾛｯｸ</source>
        <translation>Block   Spike  Donut  Heroine  Spring  Lift  Ivy  ???  Goal  Drink  Block</translation>
    </message>
    <message>
        <source>※メニューの「トゲ召喚 !!」を選ぶと、トゲが飛んできて主人公はミスになります。どこかにはまって動けなくなった時の脱出用なので、ふだんは使わないでください。</source>
        <translation>* Choosing &quot;Summon Spike !!&quot; in the menu sends a spike flying at the heroine, and she loses a life. It is only a way out for when she is stuck somewhere: please do not use it otherwise.</translation>
    </message>
    <message>
        <source>〒000-0000
架空県見本市例示町1-2-3
ぺろりあ製作所
pelloria@example.jp</source>
        <translation>Pelloria Works
1-2-3 Example Town
Sample City, Fictional Pref.
000-0000
pelloria@example.jp</translation>
    </message>
    <message>
        <source>こむぎ さん
主人公と背景のドット絵を担当。
komugi@example.com</source>
        <translation>Komugi
Pixel art: heroine, scenery
komugi@example.com</translation>
    </message>
    <message>
        <source>SDL2_mixer
BGMのMIDIを鳴らしてくれる
ライブラリ。作者の皆さんに感謝！</source>
        <translation>SDL2_mixer
The library that plays the
music&apos;s MIDI. Our thanks
to its authors!</translation>
    </message>
    <message>
        <source>みなさん、本当に
ありがとうございました！</source>
        <translation>Thank you all
so very much!</translation>
    </message>
    <message>
        <source>動作条件</source>
        <translation>Requirements</translation>
    </message>
    <message>
        <source>Linux (X11)
SDL2 ライブラリと
{r:Qt 6} が必要です。</source>
        <translation>Linux (X11), the
SDL2 library and
{r:Qt 6} are needed.</translation>
    </message>
    <message>
        <source>開発環境</source>
        <translation>Development</translation>
    </message>
    <message>
        <source>PC: 2コアの自作機
OS: Debian 12
言語: C++20
道具: Qt 6, CMake
絵: 手打ちのドット絵</source>
        <translation>PC: home-made, 2 cores
OS: Debian 12
Language: C++20
Tools: Qt 6, CMake
Art: dots by hand</translation>
    </message>
</context>
<context>
    <name>pelo::help::TopicSearchDialog</name>
    <message>
        <source>   はじめに</source>
        <translation>   Introduction</translation>
    </message>
    <message>
        <source>はじめに</source>
        <extracomment>The keyword list&apos;s entries that open this topic, one a line. One entry for each topic keeps the list in the topics&apos; order; more make it an index, sorted, in which typing finds a keyword.</extracomment>
        <translation>introduction
contents
welcome</translation>
    </message>
    <message>
        <source>   ゲームについて</source>
        <translation>   About the game</translation>
    </message>
    <message>
        <source>ゲームについて</source>
        <translation>about the game
bonus stages
ending
goal
stages</translation>
    </message>
    <message>
        <source>   遊び方</source>
        <translation>   How to play</translation>
    </message>
    <message>
        <source>遊び方</source>
        <translation>how to play
controls
donuts
drink
ivy
joystick
jumping
keys
lives
spikes
springs
warps
zoom</translation>
    </message>
    <message>
        <source>   使用条件</source>
        <translation>   Terms of use</translation>
    </message>
    <message>
        <source>使用条件</source>
        <translation>terms of use
copyright</translation>
    </message>
    <message>
        <source>   登録</source>
        <translation>   Registration</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>registration
address</translation>
    </message>
    <message>
        <source>   謝辞</source>
        <translation>   Thanks</translation>
    </message>
    <message>
        <source>謝辞</source>
        <translation>thanks
credits</translation>
    </message>
    <message>
        <source>   動作速度</source>
        <translation>   Running speed</translation>
    </message>
    <message>
        <source>速度が遅い時は</source>
        <translation>running speed
frame rate
slow game
speed
wait</translation>
    </message>
    <message>
        <source>   その他</source>
        <translation>   Other</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>other
buttons
scroll bar</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>項目を直接ﾀﾞﾌﾞﾙｸﾘｯｸしてね。。</source>
        <translation>Just double-click the entry itself..</translation>
    </message>
    <message>
        <source>ごめんなさい。このボタン押しても意味無しです。_(. .)_</source>
        <translation>Sorry. Pressing this button does nothing. _(. .)_</translation>
    </message>
    <message>
        <source>ﾄﾋﾟｯｸの検索 Pelloriaヘルプ</source>
        <translation>Help Topics: Pelloria Help</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Topics</translation>
    </message>
    <message>
        <source>ｷｰﾜｰﾄﾞ</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>本をｸﾘｯｸしてから [開く]をｸﾘｯｸするか、[ｷｰﾜｰﾄﾞ ] ﾀﾌﾞ をｸﾘｯｸして下さい。</source>
        <translation>Click a book, then click [Open], or click the [Index] tab.</translation>
    </message>
    <message>
        <source>インデックス</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>1. 探したい語句の最初の何文字かを入力してください(&amp;T)</source>
        <translation>1. &amp;Type the first few letters of a word</translation>
    </message>
    <message>
        <source>2. ｷｰﾜｰﾄﾞをｸﾘｯｸして、[表示] を押して下さい(&amp;C)</source>
        <translation>2. &amp;Click a keyword, then press [Display]</translation>
    </message>
</context>
</TS>
