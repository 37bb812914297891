#!/usr/bin/python
# -*- coding: utf-8 -*-
# Applies a stored Zandel profile to its connection on the managed host,
# through zandel-cli, optionally as a trial that the host takes back unless a
# later task confirms it. Windows hosts run win_apply.ps1 for it
# (plugins/action/apply.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: apply
short_description: Applies a Zandel profile to a network connection
description:
  - Applies a profile of the Zandel profile file on the managed host to its
    network connection with C(zandel-cli apply), the same C(netsh) commands
    as the window's Apply button, and returns what the connection has
    afterwards (the read-back).
  - First asks C(zandel-cli apply --dry-run) what is in force. When the
    connection already has what the profile asks (the same address and DNS
    sources and, where static, the same values), nothing is run and the task
    reports no change. Check mode stops there and reports the command lines
    Apply would run.
  - With C(try_seconds) the profile is applied as a trial (C(apply --try)).
    The task returns once the profile is in force, and the host puts the
    settings it had before back by itself after that many seconds unless a
    later task with C(confirm=true) confirms the trial. When the change cuts
    the play off from the host, nobody confirms and the host reverts.
  - Fails with zandel-cli's own message when it exits with 1 (a profile that
    does not exist, a connection the system does not report, a command that
    failed, a trial already waiting).
version_added: "1.0.0"
author: Zandel developers
extends_documentation_fragment:
  - zandel.profiles.options.apply
  - zandel.profiles.cli
notes:
  - Changing a connection takes root on Linux (C(become)) and an
    administrator on Windows.
'''

EXAMPLES = r'''
- name: Apply the office profile
  zandel.profiles.apply:
    name: office
  register: applied

- name: Apply the lab profile as a trial taken back after two minutes
  zandel.profiles.apply:
    name: lab
    try_seconds: 120

- name: Keep it (reached only while the host still answers)
  zandel.profiles.apply:
    name: lab
    confirm: true
'''

RETURN = r'''
read_back:
  description: What is in force on the connection after the task, as C(zandel-cli current --json) reads it (before it, in check mode).
  returned: success
  type: dict
  sample:
    connection: eth0
    address: 192.168.0.10
    mask: 255.255.255.0
    gateway: 192.168.0.1
    dns1: 198.51.100.1
    dns2: ""
commands:
  description: The command lines that ran (that would run, in check mode).
  returned: success, unless confirm
  type: list
  elements: str
in_force:
  description: What the dry run found in force before the task, with its address and DNS sources.
  returned: success, unless confirm
  type: dict
asked:
  description: What the profile asks, in the same form as in_force.
  returned: success, unless confirm
  type: dict
stdout:
  description: What zandel-cli apply printed, its warnings included (where the connection does not hold what was asked, or DHCP gave no address).
  returned: when apply ran
  type: str
stderr:
  description: zandel-cli apply's messages (the trial's record and its time).
  returned: when apply ran
  type: str
trial:
  description: Whether a trial now waits for confirmation (the host takes it back otherwise).
  returned: success
  type: bool
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zandel.profiles.plugins.module_utils.zandel_cli import (
    COMMON_OPTIONS, CliError, ZandelCli, apply_arguments, command_lines, fail, plan_in_force)

# What zandel-cli takes for --try.
MOST_TRY_SECONDS = 86400


def argument_spec():
    arguments = dict(
        name=dict(type='str', required=True),
        connection=dict(type='str'),
        try_seconds=dict(type='int'),
        confirm=dict(type='bool', default=False),
    )
    arguments.update(COMMON_OPTIONS)
    return arguments


def arguments_problem(params):
    """Why the task's options cannot run, or None."""
    seconds = params['try_seconds']
    if seconds is not None and params['confirm']:
        return ('try_seconds and confirm go in tasks of their own: one starts the trial, a later '
                'one confirms it')
    if seconds is not None and not 1 <= seconds <= MOST_TRY_SECONDS:
        return 'try_seconds must be from 1 to %d' % MOST_TRY_SECONDS
    return None


def settings_text(settings):
    return ''.join('%s: %s\n' % (key, settings.get(key, '')) for key in (
        'addressSource', 'address', 'mask', 'gateway', 'dnsSource', 'dns1', 'dns2'))


def confirm_trial(module, cli, result):
    params = module.params
    if module.check_mode:
        module.exit_json(**result)
    try:
        cli.run(['confirm'])
        result['changed'] = True
    except CliError as error:
        # Nothing waits: fine where the profile holds, the host's revert
        # otherwise.
        plan = cli.dry_run(params['name'], params['connection'])
        if not plan_in_force(plan):
            fail(module, error, **result)
    result['read_back'] = cli.in_force(cli.dry_run(params['name'],
                                                   params['connection'])['connection'])
    module.exit_json(**result)


def run_module(module):
    params = module.params
    result = dict(changed=False, trial=False)
    problem = arguments_problem(params)
    if problem:
        module.fail_json(msg=problem, **result)
    cli = ZandelCli(module)
    try:
        if params['confirm']:
            confirm_trial(module, cli, result)
        plan = cli.dry_run(params['name'], params['connection'])
        if plan.get('refusal'):
            module.fail_json(msg=plan['refusal'], **result)
        result.update(in_force=plan['inForce'], asked=plan['asked'], commands=[])
        if plan_in_force(plan):
            result['read_back'] = cli.in_force(plan['connection'])
            module.exit_json(**result)
        result['changed'] = True
        if module._diff:
            result['diff'] = dict(before=settings_text(plan['inForce']),
                                  after=settings_text(plan['asked']),
                                  before_header=plan['connection'], after_header=plan['connection'])
        if module.check_mode:
            result['commands'] = plan['commands']
            result['read_back'] = cli.in_force(plan['connection'])
            module.exit_json(**result)
        try:
            stdout, stderr = cli.run(apply_arguments(params['name'], params['connection'],
                                                     try_seconds=params['try_seconds']))
        except CliError as error:
            result['commands'] = command_lines(error.stdout)
            fail(module, error, **result)
        # zandel-cli's report, with its warnings where the connection holds
        # other values than the profile asked.
        result.update(commands=command_lines(stdout), stdout=stdout, stderr=stderr)
        result['trial'] = params['try_seconds'] is not None
        result['read_back'] = cli.in_force(plan['connection'])
    except CliError as error:
        fail(module, error, **result)
    module.exit_json(**result)


def main():
    run_module(AnsibleModule(argument_spec=argument_spec(), supports_check_mode=True))


if __name__ == '__main__':
    main()
