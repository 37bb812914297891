# -*- coding: utf-8 -*-
# What the profile and apply modules share: how zandel-cli is found and run,
# how its command lines are built and how its JSON is read. The modules never
# open the profile file themselves; zandel-cli reads and writes it with the
# window's own rules and lock.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os

# A profile's values besides its name, in the order zandel-cli exports them.
PROFILE_VALUES = ('connection', 'address', 'mask', 'gateway', 'dns1', 'dns2')

# The options both modules take.
COMMON_OPTIONS = dict(
    file=dict(type='path'),
    cli=dict(type='str', default='zandel-cli'),
)

# The longest name the profile file keeps, in bytes; zandel-cli cuts a
# longer one.
NAME_BYTES = 25


class CliError(Exception):
    """A zandel-cli run that did not end as asked: its message, exit code and output."""

    def __init__(self, message, rc=None, stdout='', stderr='', cmd=None):
        super(CliError, self).__init__(message)
        self.rc = rc
        self.stdout = stdout
        self.stderr = stderr
        self.cmd = cmd


def default_file():
    """ZeVA.dat in the home folder, where the menu entry's program keeps it."""
    return os.path.join(os.path.expanduser('~'), 'ZeVA.dat')


def option(name, value):
    """One option in the form zandel-cli never reads as another option,
    whatever the value starts with."""
    return '--%s=%s' % (name, value)


def profile_arguments(params):
    """The profile a profile task asks for: its name and the six values, ''
    for an automatic address or automatic DNS servers (and for what goes with
    them)."""
    wanted = dict(name=params['name'])
    for value in PROFILE_VALUES:
        wanted[value] = params.get(value) or ''
    return wanted


def profile_problem(wanted):
    """Why zandel-cli would refuse to save the profile, before anything is
    run, or None."""
    if not wanted['name']:
        return 'name must not be empty'
    if not wanted['connection']:
        return 'connection is required with state=present'
    name = wanted['name']
    if all(ord(c) < 128 for c in name) and len(name) > NAME_BYTES:
        # A cut name would be another profile on the next run.
        return 'name is longer than the %d bytes a profile name keeps' % NAME_BYTES
    if wanted['address'] and not wanted['mask']:
        return 'address needs mask'
    for value in ('mask', 'gateway'):
        if wanted[value] and not wanted['address']:
            return '%s needs address (an empty address is automatic)' % value
    if wanted['dns2'] and not wanted['dns1']:
        return 'dns2 needs dns1 (an empty dns1 is automatic)'
    return None


def save_arguments(wanted):
    """The save command that stores the profile, with the automatic forms
    for an empty address or preferred DNS server."""
    args = ['save', option('connection', wanted['connection'])]
    if wanted['address']:
        args += [option('address', wanted['address']), option('mask', wanted['mask'])]
        if wanted['gateway']:
            args.append(option('gateway', wanted['gateway']))
    else:
        args.append('--auto-address')
    if wanted['dns1']:
        args.append(option('dns1', wanted['dns1']))
        if wanted['dns2']:
            args.append(option('dns2', wanted['dns2']))
    else:
        args.append('--auto-dns')
    return args + ['--', wanted['name']]


def apply_arguments(name, connection=None, dry_run=False, try_seconds=None):
    """The apply command: its dry run as JSON, its trial or a plain apply."""
    args = ['apply']
    if connection:
        args.append(option('connection', connection))
    if dry_run:
        args += ['--dry-run', '--json']
    elif try_seconds is not None:
        args += [option('try', try_seconds), '--no-wait']
    return args + ['--', name]


def stored_profiles(exported):
    """The records of zandel-cli export's JSON, each with every value as
    text ('' where the file keeps none)."""
    records = json.loads(exported)
    if not isinstance(records, list):
        raise ValueError('zandel-cli export gave no list')
    profiles = []
    for record in records:
        profile = dict(name=record.get('name') or '')
        for value in PROFILE_VALUES:
            profile[value] = record.get(value) or ''
        profiles.append(profile)
    return profiles


def find_profile(profiles, name):
    """The first profile of that name, as zandel-cli finds it, or None."""
    for profile in profiles:
        if profile['name'] == name:
            return profile
    return None


def profile_text(profile):
    """A profile as the lines a diff shows; '' for none."""
    if profile is None:
        return ''
    return ''.join('%s: %s\n' % (key, profile[key]) for key in ('name',) + PROFILE_VALUES)


def settings_in_force(text):
    """zandel-cli current --json for one connection."""
    settings = json.loads(text)
    if not isinstance(settings, dict):
        raise ValueError('zandel-cli current gave no object')
    return settings


def plan_in_force(plan):
    """Whether what the dry run finds in force is what the profile asks: the
    same address source and, for a static one, the same address, mask and
    gateway; the same for the DNS servers. An unknown source is never what
    is asked."""
    now = plan['inForce']
    asked = plan['asked']
    if now.get('addressSource') != asked.get('addressSource') or \
            now.get('dnsSource') != asked.get('dnsSource'):
        return False
    if asked.get('addressSource') == 'static':
        if any(now.get(key, '') != asked.get(key, '') for key in ('address', 'mask', 'gateway')):
            return False
    if asked.get('dnsSource') == 'static':
        if any(now.get(key, '') != asked.get(key, '') for key in ('dns1', 'dns2')):
            return False
    return True


def command_lines(stdout):
    """The command lines apply printed before running them."""
    return [line[2:] for line in stdout.splitlines() if line.startswith('> ')]


class ZandelCli:
    """zandel-cli on the managed host, on the task's profile file."""

    def __init__(self, module):
        self.module = module
        cli = module.params['cli']
        path = cli if os.sep in cli else module.get_bin_path(cli)
        if not path:
            module.fail_json(msg='%s was not found on PATH; set cli to its full path' % cli)
        self.base = [path, option('file', module.params['file'] or default_file())]

    def run(self, args):
        """Runs a command (no shell), returning its output; CliError unless it exits 0."""
        cmd = self.base + list(args)
        rc, stdout, stderr = self.module.run_command(cmd)
        if rc != 0:
            message = stderr.strip() or stdout.strip() or 'zandel-cli exited with %d' % rc
            raise CliError(message, rc, stdout, stderr, cmd)
        return stdout, stderr

    def profiles(self):
        stdout, dummy = self.run(['export', '--format=json'])
        return stored_profiles(stdout)

    def dry_run(self, name, connection=None):
        stdout, dummy = self.run(apply_arguments(name, connection, dry_run=True))
        return json.loads(stdout)

    def in_force(self, connection):
        stdout, dummy = self.run(['current', '--json', '--', connection])
        return settings_in_force(stdout)


def fail(module, error, **result):
    """Ends the task with zandel-cli's own message."""
    module.fail_json(msg=str(error), rc=error.rc, stdout=error.stdout, stderr=error.stderr,
                     cmd=error.cmd, **result)
