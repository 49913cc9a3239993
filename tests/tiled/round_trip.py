#!/usr/bin/env python3
"""Stage maps through Tiled's own command line.

Every stage of the game is exported by pelo-pack as .tmx and .tmj; Tiled
writes each .tmx as .tmj and each .tmj as .tmx; pelo-sim sets each file up
and must give the same object tables, start and facing as the stage itself.
Every map of the shipped packs goes the same way through Tiled and must set
up the very same state as the map as shipped.

    round_trip.py PROGRAM_DIR PACKS_DIR WORK_DIR
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

program_dir, packs_dir, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
# Tiled keeps its settings in the home folder: give it one of its own.
home = tempfile.mkdtemp(prefix='pelo-tiled-home-')
runtime = os.path.join(home, 'runtime')
os.makedirs(runtime, mode=0o700)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, 'config'), XDG_RUNTIME_DIR=runtime,
           QT_QPA_PLATFORM='offscreen')
FIELDS = ['BlockX', 'BlockY', 'SpikeX', 'SpikeY', 'SpringX', 'SpringY', 'IvyX', 'IvyY', 'DonutX', 'DonutY',
          'WarpAX', 'WarpAY', 'WarpBX', 'WarpBY', 'WarpCX', 'WarpCY', 'GoalX', 'GoalY', 'DrinkX', 'DrinkY',
          'CrateX', 'CrateY', 'HeroX', 'HeroY', 'Facing']
failures = []


def run(*args):
    r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(' '.join(args) + ': ' + (r.stderr or r.stdout).strip())
    return r.stdout


def tiled(source, target):
    run('tiled', '--export-map', 'json' if target.endswith('.tmj') else 'tmx', source, target)


def state(*sim_args):
    return json.loads(run(os.path.join(program_dir, 'pelo-sim'), *sim_args, '--frames', '0', '--json'))


def differs(a, b, fields):
    return [f for f in fields if a[f] != b[f]]


# The game's stages, as pelo-pack writes them, each way through Tiled.
stages = [('--stage', str(n)) for n in list(range(1, 23)) + [80, 81]] + [('--bonus', 'A'), ('--bonus', 'B')]
jobs = []
for option, value in stages:
    base = os.path.join(work, 'stage' + value)
    for ext in ('.tmx', '.tmj'):
        run(os.path.join(program_dir, 'pelo-pack'), 'export', option, value, base + ext)
    jobs.append((base + '.tmx', base + '.via-tiled.tmj'))
    jobs.append((base + '.tmj', base + '.via-tiled.tmx'))

# The shipped maps, copied with their pack (the tileset images they name).
for pack in sorted(os.listdir(packs_dir)):
    source = os.path.join(packs_dir, pack)
    if not os.path.isdir(source):
        continue
    copy = os.path.join(work, 'pack-' + pack)
    shutil.copytree(source, copy)
    for name in sorted(os.listdir(copy)):
        if name.endswith('.tmx'):
            stem = os.path.join(copy, name[:-4])
            jobs.append((stem + '.tmx', stem + '.via-tiled.tmj'))

with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
    list(pool.map(lambda j: tiled(*j), jobs))
# And back: the shipped maps' .tmj from Tiled to .tmx by Tiled again.
back = [(t, t.replace('.via-tiled.tmj', '.back.tmx')) for s, t in jobs if '/pack-' in t]
with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
    list(pool.map(lambda j: tiled(*j), back))

for option, value in stages:
    want = state(option, value)
    base = os.path.join(work, 'stage' + value)
    for ext in ('.tmx', '.tmj', '.via-tiled.tmj', '.via-tiled.tmx'):
        got = state('--map', base + ext)
        if differs(got, want, FIELDS):
            failures.append('%s %s: %s sets up other %s' % (option, value, base + ext, differs(got, want, FIELDS)))
for source, via in jobs:
    if '/pack-' not in via:
        continue
    want = state('--map', source)
    for written in (via, via.replace('.via-tiled.tmj', '.back.tmx')):
        got = state('--map', written)
        if got != want:
            failures.append('%s: %s sets up other %s' % (source, written, differs(got, want, list(want))))

shutil.rmtree(home, ignore_errors=True)
for f in failures:
    print(f)
print('%d files through Tiled, %d differ' % (len(jobs) + len(back), len(failures)))
sys.exit(1 if failures else 0)
