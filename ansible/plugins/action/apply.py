# -*- coding: utf-8 -*-
# zandel.profiles.apply runs apply.py on POSIX hosts and win_apply.ps1 on Windows.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.zandel.profiles.plugins.plugin_utils.platform_action import PlatformAction


class ActionModule(PlatformAction):
    Name = 'apply'
